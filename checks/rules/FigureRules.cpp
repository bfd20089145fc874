/*
 * Checks the arithmetic of the shareholder tables: column sums against parameters and totals rows,
 * shares against amounts, payments against subscriptions, and balances before and after a change.
 * The ledger says which tables, columns and parameter rows belong together, and a 0 there switches
 * off the optional comparisons. Amounts are in units of 10,000 yuan and are turned into yuan by
 * yuanText for the messages. Comparisons go through sameAmount or sameShare instead of plain
 * equality, as sums of doubles rarely match exactly. If a figure can't be read, its comparison is
 * skipped without a finding.
 */
#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"
#include "types/VerificationType.h"

#include <cmath>

namespace quvena::checks::rules {
namespace {

// Gives the whole window as an address for findings about a sum: rows 5 to 54 of column 3 become
// "C5:C54".
QString columnRange(const ShareholderTable& table, int column) {
    return cellName(table.firstRow, column) + u':' + cellName(table.lastRow, column);
}

// The sum of a column over the table's window; nullopt when a cell is no amount (the
// error-value rule names it).
std::optional<double> columnSum(CheckContext& context, const ShareholderTable& table, int column) {
    double sum = 0;
    for (int row = table.firstRow; row <= table.lastRow; ++row) {
        const auto amount = context.amount(table, row, column);
        // One unreadable cell voids the whole sum. A partial sum would differ from the expected
        // figure and raise a second, misleading finding.
        if (!amount)
            return std::nullopt;
        sum += *amount;
    }
    return sum;
}

// Answers false also when the sum or the registered capital can't be read, so a true result
// guarantees that both have a value. subscriptionShares relies on this.
bool subscriptionsAddUp(CheckContext& context, const Subscription& subscription) {
    const auto sum = columnSum(context, subscription.table, subscription.amountColumn);
    const auto registered = context.parameterAmount(subscription.registeredRow);
    return sum && registered && sameAmount(*sum, *registered);
}

} // namespace

void subscriptionTotals(CheckContext& context) {
    for (const Subscription& subscription : context.ledger().subscriptions) {
        const auto sum = columnSum(context, subscription.table, subscription.amountColumn);
        const auto registered = context.parameterAmount(subscription.registeredRow);
        // A registered capital of 0 is treated as not filled in, not as a mismatch; a blank
        // required parameter is reported by requiredParameters.
        if (!sum || !registered || *registered == 0.0 || sameAmount(*sum, *registered))
            continue;
        context.error(subscription.table.sheet, columnRange(subscription.table, subscription.amountColumn),
                      QStringLiteral("%1的%2合计 %3 元，与%4 %5 元不符（相差 %6 元）")
                          .arg(subscription.table.sheet, subscription.what, yuanText(*sum),
                               context.parameterPlace(subscription.registeredRow), yuanText(*registered),
                               yuanText(std::fabs(*sum - *registered))));
    }
}

// Two checks on shares held as fractions, where 1.0 is 100 %. The column must add up to 1.0, and
// each share must equal its amount divided by the registered capital. The first can fail and the
// second still run, which then points to the rows at fault.
void subscriptionShares(CheckContext& context) {
    for (const Subscription& subscription : context.ledger().subscriptions) {
        if (subscription.shareColumn == 0)
            continue;
        const ShareholderTable& table = subscription.table;
        const auto shares = columnSum(context, table, subscription.shareColumn);
        const auto subscribed = columnSum(context, table, subscription.amountColumn);
        // With nothing subscribed yet the shares have no basis, and a sum of 0 % would be reported
        // for an empty table.
        if (!shares || !subscribed || *subscribed == 0.0)
            continue;
        if (!sameShare(*shares, 1.0)) {
            context.error(table.sheet, columnRange(table, subscription.shareColumn),
                          QStringLiteral("%1的%2出资比例合计 %3，应为 100.00%")
                              .arg(table.sheet, subscription.what, percentText(*shares)));
        }
        // Each share against its amount, once the amounts add up to the registered capital:
        // otherwise every share is off and the total's finding says why.
        if (!subscriptionsAddUp(context, subscription))
            continue;
        // Dereferenced without a test because subscriptionsAddUp has just found this parameter
        // readable; keep that check ahead of this line.
        const double registered = *context.parameterAmount(subscription.registeredRow);
        for (int row = table.firstRow; row <= table.lastRow; ++row) {
            const auto share = context.amount(table, row, subscription.shareColumn);
            const auto amount = context.amount(table, row, subscription.amountColumn);
            // An amount of 150 with a registered capital of 500 gives 0.3, so a share of 0.3
            // passes and one of 0.25 is reported as 25 % against 30 %.
            if (!share || !amount || sameShare(*share, *amount / registered))
                continue;
            context.error(table.sheet, cellName(row, subscription.shareColumn),
                          QStringLiteral("%1：出资比例 %2 与%3 %4 元 ÷ %5 元 = %6 不符")
                              .arg(holder(context, table, row), percentText(*share), subscription.what,
                                   yuanText(*amount), yuanText(registered), percentText(*amount / registered)));
        }
    }
}

// For each shareholder, adds the columns from the first to the last method and compares the result
// with the amount paid. Payments without method columns are left out.
void paymentMethods(CheckContext& context) {
    for (const Payment& payment : context.ledger().payments) {
        if (payment.firstMethodColumn == 0)
            continue;
        for (int row : context.shareholderRows(payment.table)) {
            const auto paid = context.amount(payment.table, row, payment.paidColumn);
            double methods = 0;
            // Starts false when the paid amount is missing and turns false at the first unreadable
            // method cell, which also ends the loop. Below, the test of this flag must come before
            // the paid amount is dereferenced.
            bool readable = paid.has_value();
            for (int column = payment.firstMethodColumn; readable && column <= payment.lastMethodColumn; ++column) {
                const auto amount = context.amount(payment.table, row, column);
                readable = amount.has_value();
                methods += amount.value_or(0);
            }
            if (!readable || sameAmount(methods, *paid))
                continue;
            context.error(
                payment.table.sheet, cellName(row, payment.paidColumn),
                QStringLiteral("%1：各出资方式合计 %2 元，与%3 %4 元不符")
                    .arg(holder(context, payment.table, row), yuanText(methods), payment.paid, yuanText(*paid)));
        }
    }
}

// The counterpart of paidInFull for the other direction. Paying more than was subscribed is
// allowed, the excess going to capital reserve, so it is a reminder and not an error.
void paymentNotAboveSubscription(CheckContext& context) {
    for (const Payment& payment : context.ledger().payments) {
        if (payment.subscribedColumn == 0)
            continue;
        for (int row : context.shareholderRows(payment.table)) {
            const auto paid = context.amount(payment.table, row, payment.paidColumn);
            const auto subscribed = context.amount(payment.table, row, payment.subscribedColumn);
            // Both tests are needed: the first lets lower payments through, the second ignores an
            // excess that is mere rounding.
            if (!paid || !subscribed || *paid <= *subscribed || sameAmount(*paid, *subscribed))
                continue;
            context.reminder(payment.table.sheet, cellName(row, payment.paidColumn),
                             QStringLiteral("%1：%2 %3 元 超过%4 %5 元，超出的 %6 元计入资本公积，请在报告中说明")
                                 .arg(holder(context, payment.table, row), payment.paid, yuanText(*paid),
                                      payment.subscribed, yuanText(*subscribed), yuanText(*paid - *subscribed)));
        }
    }
}

// Applies only to types that demand full payment, and only to the ledger's first payment entry.
// The early return on an empty list also protects the call of front().
void paidInFull(CheckContext& context) {
    if (!context.type().paidInFull || context.ledger().payments.empty())
        return;
    const Payment& payment = context.ledger().payments.front();
    for (int row : context.shareholderRows(payment.table)) {
        const auto paid = context.amount(payment.table, row, payment.paidColumn);
        const auto subscribed = context.amount(payment.table, row, payment.subscribedColumn);
        if (!paid || !subscribed || *paid >= *subscribed || sameAmount(*paid, *subscribed))
            continue;
        context.error(payment.table.sheet, cellName(row, payment.paidColumn),
                      QStringLiteral("%1：%2 %3 元 少于%4 %5 元（%6类型要求一次缴足）")
                          .arg(holder(context, payment.table, row), payment.paid, yuanText(*paid), payment.subscribed,
                               yuanText(*subscribed), context.type().listText));
    }
}

// Adds up the window again and compares it with the figure in the totals row, which lies outside
// the sum. A total typed by hand, or one that covers too few rows, shows up here.
void tableTotals(CheckContext& context) {
    for (const Totals& totals : context.ledger().totals) {
        const ShareholderTable& table = totals.table;
        for (int column : totals.columns) {
            const auto sum = columnSum(context, table, column);
            const auto shown = context.amount(table, table.totalsRow(), column);
            if (!sum || !shown || sameAmount(*sum, *shown))
                continue;
            context.error(table.sheet, cellName(table.totalsRow(), column),
                          QStringLiteral("%1的合计 %2 为 %3 元，而第%4至%5行之和为 %6 元")
                              .arg(table.sheet, cellName(table.totalsRow(), column), yuanText(*shown))
                              .arg(table.firstRow)
                              .arg(table.lastRow)
                              .arg(yuanText(*sum)));
        }
    }
}

// Checks a change in both directions of the table: across each row, before plus or minus change
// must give after, and down the columns the sums before and after must match their parameters.
void changesAddUp(CheckContext& context) {
    for (const Change& change : context.ledger().changes) {
        const ShareholderTable& table = change.table;
        const QString sign = change.sign > 0 ? QStringLiteral("＋") : QStringLiteral("－");
        for (int row = table.firstRow; row <= table.lastRow; ++row) {
            const auto before = context.amount(table, row, change.beforeColumn);
            const auto moved = context.amount(table, row, change.changeColumn);
            const auto after = context.amount(table, row, change.afterColumn);
            // The sign turns the change into an addition or a subtraction: with a sign of -1, 500
            // before and a change of 100 must leave 400 after. The change itself is entered
            // without a minus for a reduction.
            if (!before || !moved || !after || sameAmount(*before + change.sign * *moved, *after))
                continue;
            context.error(table.sheet, cellName(row, change.afterColumn),
                          QStringLiteral("%1：%2 %3 元 %4 %5 %6 元 ≠ %7 %8 元")
                              .arg(holder(context, table, row), change.before, yuanText(*before), sign, change.change,
                                   yuanText(*moved), change.after, yuanText(*after)));
        }
        // Pairs each column with the parameter row that holds its expected total; a row of 0 means
        // there is no such parameter, and that pair is skipped.
        const std::pair<int, int> compared[] = {{change.beforeColumn, change.beforeTotalRow},
                                                {change.afterColumn, change.afterTotalRow}};
        for (const auto& [column, parameterRow] : compared) {
            if (parameterRow == 0)
                continue;
            const auto sum = columnSum(context, table, column);
            const auto expected = context.parameterAmount(parameterRow);
            if (!sum || !expected || sameAmount(*sum, *expected))
                continue;
            // The column number tells which of the two pairs is at hand and so picks the label.
            context.error(table.sheet, columnRange(table, column),
                          QStringLiteral("%1的%2合计 %3 元，与%4 %5 元不符")
                              .arg(table.sheet, column == change.beforeColumn ? change.before : change.after,
                                   yuanText(*sum), context.parameterPlace(parameterRow), yuanText(*expected)));
        }
    }
}

} // namespace quvena::checks::rules
