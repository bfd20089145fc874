#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"
#include "types/VerificationType.h"

namespace quvena::checks::rules {
namespace {

// 被审验单位基本情况, column B: the preparer's own assessments before the engagement is accepted.
const QString kEntitySheet = QStringLiteral("被审验单位基本情况");
struct Assessment {
    int row;
    const char16_t* what;
};
constexpr Assessment kAssessments[] = {{24, u"独立性及专业胜任能力评价"}, {25, u"初步评估的验资风险"}};
constexpr int kAssessmentColumn = 2; // B

// 底稿归档参数 E14: the working days the engagement letter gives the firm for the report.
constexpr int kLetterDaysRow = 14;
constexpr int kArchiveValueColumn = 5; // E

} // namespace

void entityAssessed(CheckContext& context) {
    for (const Assessment& assessment : kAssessments) {
        const auto value = context.cells().value(kEntitySheet, assessment.row, kAssessmentColumn);
        if (!value || value->isError() || !shownText(*value).trimmed().isEmpty())
            continue;
        context.reminder(
            kEntitySheet, cellName(assessment.row, kAssessmentColumn),
            QStringLiteral("%1!%2（%3）未填写：接受委托前应评价独立性和专业胜任能力，并初步评估验资风险")
                .arg(kEntitySheet, cellName(assessment.row, kAssessmentColumn), QString::fromUtf16(assessment.what)));
    }
}

void letterWorkingDays(CheckContext& context) {
    const auto value = context.cells().value(types::sheets::archiveParameters, kLetterDaysRow, kArchiveValueColumn);
    if (!value || value->isError())
        return;
    const auto days = numberOf(*value);
    if (days && *days > 0 && *days == double(qint64(*days)))
        return;
    const QString cell = cellName(kLetterDaysRow, kArchiveValueColumn);
    context.reminder(
        types::sheets::archiveParameters, cell,
        shownText(*value).trimmed().isEmpty()
            ? QStringLiteral("%1!%2（出具报告的工作日数）未填写：业务约定书将只写“于双方商定的期限内”出具报告")
                  .arg(types::sheets::archiveParameters, cell)
            : QStringLiteral("%1!%2（出具报告的工作日数）“%3”不是正整数")
                  .arg(types::sheets::archiveParameters, cell, shownText(*value)));
}

} // namespace quvena::checks::rules
