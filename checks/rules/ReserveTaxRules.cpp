/*
 * Checks what the company reports about individual income tax when reserves are converted into
 * capital. It first totals the shareholder table, then tests the typed source of the capital
 * reserve, the share premium part and the withholding answer against those totals. The source and
 * premium checks run whatever the answer on withholding is, while the tax amount and voucher are
 * looked at only after a 是. Findings go to the context, as errors for contradictory or unknown
 * entries and as reminders for gaps the report can live with.
 */
#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"
#include "types/VerificationType.h"

#include <cmath>

namespace quvena::checks::rules {
namespace {

// Rows of 参数 in the conversion's value column: what the company reports of the individual
// income tax on the conversion.
constexpr int kSourceRow = 34;
constexpr int kWithheldRow = 35;
constexpr int kTaxRow = 37; // in 元
constexpr int kVoucherRow = 38;
constexpr int kPremiumPartRow = 39; // with both kinds of capital reserve: the share premium, 万元

// 主参表: the shareholder's kind (B), the taxable amount (F) and the tax at 20 % (G), both
// worked out by the sheet, and the capital reserve converted (I), in 万元.
constexpr int kKindColumn = 2;
constexpr int kTaxableColumn = 6;
constexpr int kTaxColumn = 7;
constexpr int kCapitalColumn = 9;

// These texts are both the accepted answers and the wording quoted in the messages. They are
// compared exactly, so a change here changes what users must type.
const QString kSharePremium = QStringLiteral("股份有限公司股票溢价");
const QString kOtherCapitalReserve = QStringLiteral("其他资本公积");
const QString kBothCapitalReserves = QStringLiteral("股票溢价及其他资本公积");
const QString kIndividual = QStringLiteral("自然人");

// A missing cell, an error value and a cell of blanks all come back as an empty string, so callers
// treat the three alike as not filled in.
QString typed(CheckContext& context, int row) {
    const auto value = context.parameter(row);
    return value && !value->isError() ? shownText(*value).trimmed() : QString();
}

} // namespace

void reserveIncomeTax(CheckContext& context) {
    const ShareholderTable& table = context.ledger().shareholders.front();
    double individualCapital = 0;
    double capital = 0;
    double taxable = 0;
    double tax = 0;
    for (int row : context.shareholderRows(table)) {
        const auto kind = context.cells().value(table.sheet, row, kKindColumn);
        // Only the capital reserve of natural persons decides whether a missing source matters for
        // tax; the other three totals run over each shareholder row, whatever its kind.
        if (kind && shownText(*kind).trimmed() == kIndividual)
            individualCapital += context.amount(table, row, kCapitalColumn).value_or(0);
        capital += context.amount(table, row, kCapitalColumn).value_or(0);
        taxable += context.amount(table, row, kTaxableColumn).value_or(0);
        tax += context.amount(table, row, kTaxColumn).value_or(0);
    }
    const QString source = typed(context, kSourceRow);
    // An unknown source is an error even when no natural person takes part, but an empty one
    // matters only if such a shareholder converts capital reserve. Neither case ends the rule, so
    // the checks below still run.
    if (!source.isEmpty() && source != kSharePremium && source != kOtherCapitalReserve &&
        source != kBothCapitalReserves)
        context.error(types::sheets::parameters, context.parameterCell(kSourceRow),
                      QStringLiteral("%1“%2”：请填“%3”“%4”或“%5”")
                          .arg(context.parameterPlace(kSourceRow), source, kSharePremium, kOtherCapitalReserve,
                               kBothCapitalReserves));
    else if (source.isEmpty() && individualCapital > 0 && !sameAmount(individualCapital, 0))
        context.reminder(
            types::sheets::parameters, context.parameterCell(kSourceRow),
            QStringLiteral("自然人股东以资本公积转增 %1 元，%2未填写：其是否应缴个人所得税取决于资本公积是否"
                           "来自股份有限公司股票溢价，应税转增额暂按应税计算")
                .arg(yuanText(individualCapital), context.parameterPlace(kSourceRow)));

    // Both kinds: the share premium part, more than nothing and less than the whole, or the report
    // would state one source for a mix; the part stands for nothing with a single source.
    const auto premium = context.parameterAmount(kPremiumPartRow);
    // A typed 0 counts as not filled in: it is refused when both sources are named and ignored
    // when there is a single source.
    const bool premiumTyped = premium && !sameAmount(*premium, 0);
    // The test of premiumTyped comes first because it also guards the dereferences after it. With
    // 500 converted, a part of 200 passes, while 0, -10, 500 and 600 are refused; sameAmount also
    // refuses a part that equals the whole but for rounding.
    if (source == kBothCapitalReserves &&
        (!premiumTyped || *premium < 0 || *premium > capital || sameAmount(*premium, capital)))
        context.error(types::sheets::parameters, context.parameterCell(kPremiumPartRow),
                      QStringLiteral("%1为“%2”：%3须填写其中来自股票溢价的转增额，大于零且小于资本公积转增额 %4 元")
                          .arg(context.parameterPlace(kSourceRow), kBothCapitalReserves,
                               context.parameterPlace(kPremiumPartRow), yuanText(capital)));
    else if (source != kBothCapitalReserves && premiumTyped)
        context.error(types::sheets::parameters, context.parameterCell(kPremiumPartRow),
                      QStringLiteral("%1只在%2为“%3”时填写：资本公积来源为“%4”，报告不会写出两部分")
                          .arg(context.parameterPlace(kPremiumPartRow), context.parameterPlace(kSourceRow),
                               kBothCapitalReserves, source.isEmpty() ? QStringLiteral("（未填写）") : source));

    const QString withheld = typed(context, kWithheldRow);
    // An answer that is neither 是 nor 否 ends the rule, since the amount and voucher have no
    // meaning until it is corrected.
    if (!withheld.isEmpty() && withheld != QStringLiteral("是") && withheld != QStringLiteral("否")) {
        context.error(types::sheets::parameters, context.parameterCell(kWithheldRow),
                      QStringLiteral("%1“%2”：请填“是”或“否”").arg(context.parameterPlace(kWithheldRow), withheld));
        return;
    }
    if (withheld.isEmpty()) {
        if (taxable > 0 && !sameAmount(taxable, 0))
            context.reminder(
                types::sheets::parameters, context.parameterCell(kWithheldRow),
                QStringLiteral("自然人股东的应税转增额 %1 元，%2未填写：报告不说明个人所得税的代扣代缴情况")
                    .arg(yuanText(taxable), context.parameterPlace(kWithheldRow)));
        return;
    }
    // After a 否 there is no amount or voucher to ask for.
    if (withheld != QStringLiteral("是"))
        return;
    const auto paid = context.parameterAmount(kTaxRow);
    // The sheet's tax is in 万元 and the typed one in 元, hence the factor 10000 below. A taxable
    // 12.5 gives a tax of 2.5, or 25000 元: typing 25000.00 agrees, 25000.01 brings the reminder.
    // This branch must come first, as the comparison dereferences the amount.
    if (!paid || *paid == 0.0)
        context.reminder(types::sheets::parameters, context.parameterCell(kTaxRow),
                         QStringLiteral("%1未填写：报告只写已代扣代缴，不写金额").arg(context.parameterPlace(kTaxRow)));
    else if (std::abs(*paid - tax * 10000.0) >= 0.005)
        context.reminder(
            types::sheets::parameters, context.parameterCell(kTaxRow),
            QStringLiteral("%1 %2 元，与应税转增额 %3 元按20%计算的税额 %4 元不一致，请核对")
                .arg(context.parameterPlace(kTaxRow), yuanText(*paid / 10000.0), yuanText(taxable), yuanText(tax)));
    // Asked separately from the amount, so a missing amount and a missing voucher give two
    // reminders.
    if (typed(context, kVoucherRow).isEmpty())
        context.reminder(types::sheets::parameters, context.parameterCell(kVoucherRow),
                         QStringLiteral("%1未填写：报告不写完税凭证号码").arg(context.parameterPlace(kVoucherRow)));
}

} // namespace quvena::checks::rules
