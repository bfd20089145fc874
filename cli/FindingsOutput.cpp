/*
 * Presents check findings for the command line: place and text are passed through from the office
 * layer's own wording, and JSON is built here.
 */
#include "cli/FindingsOutput.h"

#include <QJsonObject>

namespace quvena::cli {

QString findingPlace(const office::Finding& finding) {
    return office::placeText(finding);
}

QString findingsText(const office::Findings& findings) {
    return office::findingLines(findings);
}

QJsonArray findingsJson(const office::Findings& findings) {
    // The findings keep their order, and no findings give an empty array rather than null.
    QJsonArray array;
    for (const office::Finding& finding : findings) {
        array.append(QJsonObject{
            {QStringLiteral("severity"), office::severityText(finding.severity)},
            {QStringLiteral("rule"), finding.rule},
            {QStringLiteral("sheet"), finding.sheet},
            {QStringLiteral("cells"), finding.cells},
            {QStringLiteral("message"), finding.message},
        });
    }
    return array;
}

} // namespace quvena::cli
