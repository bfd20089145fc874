#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"
#include "types/VerificationType.h"

#include <optional>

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

// 入资明细: one payment a row (payer in A, amount in 元 in D), the total two rows below the last.
// The bank confirmations list these payments.
const QString kPaymentsSheet = QStringLiteral("入资明细");
constexpr int kFirstPaymentRow = 9;
constexpr int kLastPaymentRow = 58;
constexpr int kPayerColumn = 1;
constexpr int kPaymentAmountColumn = 4;

bool isBlank(const std::optional<office::CellValue>& value) {
    return !value || shownText(*value).trimmed().isEmpty();
}

// The money paid in by the detail tables, in 万元; nullopt when a figure cannot be read (its own
// rules say so).
std::optional<double> cashPaid(CheckContext& context) {
    double cash = 0.0;
    for (const CashPaid& paid : context.ledger().cash) {
        for (int row : context.shareholderRows(paid.table)) {
            if (paid.methodColumn != 0) {
                const auto method = context.cells().value(paid.table.sheet, row, paid.methodColumn);
                const QString named = method ? shownText(*method).trimmed() : QString();
                if (!named.isEmpty() && named != QStringLiteral("货币"))
                    continue;
            }
            const auto amount = context.amount(paid.table, row, paid.amountColumn);
            if (!amount)
                return std::nullopt;
            cash += *amount;
        }
    }
    return cash;
}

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

// The payments the bank confirmations list against the money the report says was paid in. A
// workbook made before the payments sheet existed has nothing to compare.
void paymentsListed(CheckContext& context) {
    if (context.ledger().cash.empty() || !context.cells().present(kPaymentsSheet))
        return;
    const auto cash = cashPaid(context);
    if (!cash)
        return;
    int payments = 0;
    double listed = 0.0; // 元
    bool readable = true;
    for (int row = kFirstPaymentRow; row <= kLastPaymentRow; ++row) {
        const auto payer = context.cells().value(kPaymentsSheet, row, kPayerColumn);
        const auto amount = context.cells().value(kPaymentsSheet, row, kPaymentAmountColumn);
        if (isBlank(payer) && isBlank(amount))
            continue;
        ++payments;
        const auto figure = amount ? numberOf(*amount) : std::nullopt;
        if (figure) {
            listed += *figure;
            continue;
        }
        readable = false;
        const QString cell = cellName(row, kPaymentAmountColumn);
        context.reminder(kPaymentsSheet, cell,
                         QStringLiteral("%1!%2 的缴款金额“%3”不是数字，银行询证函中该笔金额无法列示")
                             .arg(kPaymentsSheet, cell, amount ? shownText(*amount) : QString()));
    }
    if (payments == 0) {
        if (*cash > 0.0)
            context.reminder(
                kPaymentsSheet, cellName(kFirstPaymentRow, kPayerColumn),
                QStringLiteral("“入资明细”未填写缴款：明细表中的货币出资为 %1 元，银行询证函（工作簿中的函及"
                               "全套资料）将没有缴款明细")
                    .arg(yuanText(*cash)));
        return;
    }
    if (readable && !sameAmount(listed / 10000.0, *cash))
        context.reminder(
            kPaymentsSheet, cellName(kLastPaymentRow + 2, kPaymentAmountColumn),
            QStringLiteral("“入资明细”的缴款合计 %1 元与明细表中的货币出资 %2 元不符：银行询证函与验资报告的"
                           "金额将不一致")
                .arg(yuanText(listed / 10000.0), yuanText(*cash)));
}

} // namespace quvena::checks::rules
