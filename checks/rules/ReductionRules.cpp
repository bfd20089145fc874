/*
 * Checks two sides of a capital reduction: the shareholders' consent when their shares shift, and
 * the dates owed to creditors, the public and refunded shareholders. Both rules take amounts from
 * the ledger's shareholder tables and dates from the parameter sheet, and report through the
 * context. Neither leaves state for the other, so they can run in either order.
 */
#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"
#include "types/VerificationType.h"

#include <cmath>

namespace quvena::checks::rules {
namespace {

// Rows of 参数 in the reduction's value column.
constexpr int kResolutionRow = 25;
constexpr int kRefundDateRow = 15;
constexpr int kPublicationRow = 32;
// Rows 38 and 39 hold other entries in the reserve conversion's column, so these numbers cannot be
// shared with that rule.
constexpr int kConsentRow = 38;
constexpr int kNoticeRow = 39;

// Company Law 2023, art. 224: creditors are notified within 10 days of the resolution and the
// reduction is published within 30 days.
constexpr int kNoticeDays = 10;
constexpr int kPublicationDays = 30;

// 减少注册资本实收情况表2: the share of the registered capital before (G) and after (J) the
// reduction; 减少注册资本实收情况表1: the refunded paid-in part (D).
constexpr int kShareBeforeColumn = 7;
constexpr int kShareAfterColumn = 10;
constexpr int kRefundedColumn = 4;

double rounded(double fraction) {
    return std::round(fraction * 10000.0) / 10000.0;
}

} // namespace

void reductionConsent(CheckContext& context) {
    const ShareholderTable& after = context.ledger().shareholders.at(1);
    for (int row : context.shareholderRows(after)) {
        const auto before = context.amount(after, row, kShareBeforeColumn);
        const auto now = context.amount(after, row, kShareAfterColumn);
        // A row lacking either share is passed over. Rounded shares are equal or at least 0.0001
        // apart, so half that step tells them apart despite binary fractions: 0.33331 and 0.33334
        // both round to 0.3333 and match, while 0.3333 and 0.3334 differ.
        if (!before || !now || std::abs(rounded(*before) - rounded(*now)) < 0.00005)
            continue;
        // One changed share settles the question, so the loop ends here either way and several
        // changed rows still give a single error.
        if (context.parameterDate(kConsentRow))
            return;
        context.error(types::sheets::parameters, context.parameterCell(kConsentRow),
                      QStringLiteral("本次减资未按原出资比例进行（%1：减资前占注册资本 %2，减资后占 %3），须有全体股东"
                                     "一致同意（公司法第二百二十四条）：请在%4录入全体股东同意的日期")
                          .arg(holder(context, after, row), percentText(*before), percentText(*now),
                               context.parameterPlace(kConsentRow)));
        return;
    }
}

void reductionCreditors(CheckContext& context) {
    const auto resolved = context.parameterDate(kResolutionRow);
    const auto notified = context.parameterDate(kNoticeRow);
    if (!notified) {
        context.reminder(types::sheets::parameters, context.parameterCell(kNoticeRow),
                         QStringLiteral("%1未填写：报告不写通知债权人一句。除弥补亏损的减资外，公司应自作出减资决议之日"
                                        "起十日内通知债权人（公司法第二百二十四条）")
                             .arg(context.parameterPlace(kNoticeRow)));
    }
    auto late = [&](int row, int days, const QString& what) {
        const auto date = context.parameterDate(row);
        // For the notice, day 10 after the resolution passes and day 11 is late. A date before the
        // resolution gives a negative count, which is not late.
        if (!resolved || !date || resolved->daysTo(*date) <= days)
            return;
        // The four strings go in first, because the day count then takes the lowest marker left,
        // %5.
        context.error(
            types::sheets::parameters, context.parameterCell(row),
            QStringLiteral("%1 %2 距%3 %4 已 %5 天：%6应自作出减资决议之日起%7日内进行（公司法第二百二十四条）")
                .arg(context.parameterPlace(row), dateText(*date), context.parameterPlace(kResolutionRow),
                     dateText(*resolved))
                .arg(resolved->daysTo(*date))
                .arg(what, days == kNoticeDays ? QStringLiteral("十") : QStringLiteral("三十")));
    };
    late(kNoticeRow, kNoticeDays, QStringLiteral("通知债权人"));
    late(kPublicationRow, kPublicationDays, QStringLiteral("公告"));

    const ShareholderTable& change = context.ledger().shareholders.front();
    double refunded = 0;
    for (int row : context.shareholderRows(change))
        refunded += context.amount(change, row, kRefundedColumn).value_or(0);
    // Blank amounts counted as 0 above; a total that sameAmount equates with zero asks for no
    // date.
    if (refunded > 0 && !sameAmount(refunded, 0) && !context.parameterDate(kRefundDateRow))
        context.error(types::sheets::parameters, context.parameterCell(kRefundDateRow),
                      QStringLiteral("本次向股东退还已实缴出资 %1 元，%2未填写：报告须写明退还出资的支付日期")
                          .arg(yuanText(refunded), context.parameterPlace(kRefundDateRow)));
}

} // namespace quvena::checks::rules
