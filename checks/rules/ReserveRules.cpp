/*
 * Checks a conversion of reserves into capital against the balances it draws on. The rule first
 * goes through the allocation table, adding up the statutory reserve converted, then compares each
 * source's converted amount with its balance. Only if statutory reserve was converted does it work
 * out what is left and compare that with the legal minimum. Two units meet here: the allocation
 * columns and the registered capital are in 10,000 yuan, the source figures in yuan.
 */
#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"
#include "types/VerificationType.h"

namespace quvena::checks::rules {
namespace {

// Company Law 2023, art. 214: the statutory reserve left after a conversion into capital is at
// least 25 % of the registered capital before the conversion.
constexpr double kLegalReserveLeft = 0.25;

// The reserve figures beside the allocation table of 主参表: rows 8 to 11 (capital reserve,
// statutory surplus reserve, discretionary surplus reserve, undistributed profit), Q the
// balance before and R the amount converted, both in 元.
constexpr int kFirstSourceRow = 8;
constexpr int kLegalReserveRow = 9;
constexpr int kLastSourceRow = 11;
constexpr int kBalanceColumn = 17;    // Q
constexpr int kConvertedColumn = 18;  // R
constexpr int kSourceNameColumn = 16; // P
// J holds a shareholder's whole share of the converted surplus reserve, K the statutory part
// contained in it, so K may not exceed J.
constexpr int kSurplusColumn = 10;    // J
constexpr int kLegalColumn = 11;      // K

// Brings an amount to the unit of the source figures: 500 becomes 5,000,000.
double yuan(double wan) {
    return wan * 10000.0;
}

} // namespace

void legalReserveLeft(CheckContext& context) {
    const ShareholderTable& table = context.ledger().shareholders.front();
    WorkbookReader& cells = context.cells();
    double legalConverted = 0;
    for (int row = table.firstRow; row <= table.lastRow; ++row) {
        const auto surplus = context.amount(table, row, kSurplusColumn);
        const auto legal = context.amount(table, row, kLegalColumn);
        // Ends the whole rule, since the total converted would be incomplete and the remainder
        // worked out from it wrong.
        if (!surplus || !legal)
            return;
        legalConverted += *legal;
        if (*legal > *surplus && !sameAmount(*legal, *surplus))
            context.error(table.sheet, cellName(row, kLegalColumn),
                          QStringLiteral("%1：其中法定盈余公积 %2 元 超过盈余公积转增额 %3 元")
                              .arg(holder(context, table, row), yuanText(*legal), yuanText(*surplus)));
    }
    for (int row = kFirstSourceRow; row <= kLastSourceRow; ++row) {
        const auto balance = cells.value(table.sheet, row, kBalanceColumn);
        const auto converted = cells.value(table.sheet, row, kConvertedColumn);
        const auto source = cells.value(table.sheet, row, kSourceNameColumn);
        // The name of the source isn't required; it serves the message only and may stay empty
        // there.
        if (!balance || !converted || !amountOf(*balance) || !amountOf(*converted))
            continue;
        const double before = amountOf(*balance).value_or(0);
        const double moved = amountOf(*converted).value_or(0);
        // The margin of half a hundredth of a yuan absorbs rounding noise in the doubles.
        if (moved <= before + 0.005)
            continue;
        context.error(
            table.sheet, cellName(row, kBalanceColumn),
            QStringLiteral("%1本次转增 %2 元，超过转增前余额 %3 元")
                .arg(source ? shownText(*source) : QString(), yuanText(moved / 10000.0), yuanText(before / 10000.0)));
    }
    if (legalConverted <= 0)
        return;
    const auto registered = context.parameterAmount(7);
    const auto balanceCell = cells.value(table.sheet, kLegalReserveRow, kBalanceColumn);
    const auto balance = balanceCell ? amountOf(*balanceCell) : std::nullopt;
    if (!registered || !balance)
        return;
    // A balance of exactly 0 is reported as not filled in. Going on would yield a negative
    // remainder and a message that hides the real cause.
    if (*balance == 0.0) {
        context.error(
            table.sheet, cellName(kLegalReserveRow, kBalanceColumn),
            QStringLiteral(
                "转增法定盈余公积 %1 元，但未填写其转增前余额（%2!%3），无法核对留存是否不少于转增前注册资本的25%")
                .arg(yuanText(legalConverted), table.sheet, cellName(kLegalReserveRow, kBalanceColumn)));
        return;
    }
    // With a balance of 2,000,000 yuan and 80 converted, 1,200,000 is left. A registered capital
    // of 500 requires 0.25 * 5,000,000 = 1,250,000, so the finding is raised.
    const double left = *balance - yuan(legalConverted);
    const double least = kLegalReserveLeft * yuan(*registered);
    if (left + 0.005 < least) {
        context.error(
            table.sheet, cellName(kLegalReserveRow, kBalanceColumn),
            QStringLiteral("法定盈余公积转增后留存 %1 元，少于转增前注册资本 %2 元的25%（%3 元；公司法第二百一十四条）")
                .arg(yuanText(left / 10000.0), yuanText(*registered), yuanText(least / 10000.0)));
    }
}

} // namespace quvena::checks::rules
