#pragma once

#include <QString>

#include <vector>

namespace quvena::office {

// 错误: the report would state something wrong or leave something out; 提醒: worth a look.
enum class Severity { Error, Reminder };

// One thing the program tells the user about a workbook or a report it made: what is wrong,
// where (sheet and cells, as the user finds them in the workbook) and the figures involved.
// The data check and the report's list of omissions both speak in findings, so the dialogs,
// the command line and its JSON show them one way.
struct Finding {
    Severity severity = Severity::Error;
    QString rule{};    // stable id of the rule or omission ("payments.paid-in-full")
    QString sheet{};   // empty when the finding names no sheet
    QString cells{};   // A1 address or range ("I9", "B9:B58"); empty for the whole sheet
    QString message{}; // plain Chinese, with the figures

    bool operator==(const Finding&) const = default;
};

using Findings = std::vector<Finding>;

// "错误" or "提醒".
inline QString severityText(Severity severity) {
    return severity == Severity::Error ? QStringLiteral("错误") : QStringLiteral("提醒");
}

// The place a finding names: "sheet!cells", the sheet alone, or "".
inline QString placeText(const Finding& finding) {
    if (finding.sheet.isEmpty())
        return {};
    return finding.cells.isEmpty() ? finding.sheet : finding.sheet + u'!' + finding.cells;
}

// One line per finding: severity, place and message ("错误  设立注册资本实收情况表!I9  股东 张三：…").
inline QString findingLines(const Findings& findings) {
    QString text;
    for (const Finding& finding : findings) {
        const QString place = placeText(finding);
        text += severityText(finding.severity) + QStringLiteral("  ");
        if (!place.isEmpty())
            text += place + QStringLiteral("  ");
        text += finding.message + u'\n';
    }
    return text;
}

inline bool hasErrors(const Findings& findings) {
    for (const Finding& finding : findings)
        if (finding.severity == Severity::Error)
            return true;
    return false;
}

} // namespace quvena::office
