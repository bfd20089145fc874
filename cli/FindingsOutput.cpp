/*
 * Renders check findings in two forms: lines of text for people and a JSON array for programs. The
 * text joins sheet and cells through findingPlace, while the JSON keeps them as separate fields.
 * No findings give an empty string or an empty array.
 */
#include "cli/FindingsOutput.h"

#include <QJsonObject>

namespace quvena::cli {

QString findingPlace(const office::Finding& finding) {
    // Without a sheet the cells alone are not shown as a place.
    if (finding.sheet.isEmpty())
        return {};
    return finding.cells.isEmpty() ? finding.sheet : finding.sheet + u'!' + finding.cells;
}

QString findingsText(const office::Findings& findings) {
    QString text;
    for (const office::Finding& finding : findings) {
        const QString place = findingPlace(finding);
        text += office::severityText(finding.severity) + QStringLiteral("  ");
        // Skipping an empty place avoids a second pair of separating spaces before the message.
        if (!place.isEmpty())
            text += place + QStringLiteral("  ");
        text += finding.message + u'\n';
    }
    return text;
}

QJsonArray findingsJson(const office::Findings& findings) {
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
