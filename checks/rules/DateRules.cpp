#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"
#include "types/VerificationType.h"

namespace quvena::checks::rules {
namespace {

// Company Law 2023, art. 47: an LLC's subscribed capital is paid within five years of its
// establishment. Art. 224: a reduction is announced, and creditors have 45 days to claim.
constexpr int kInstalmentYears = 5;
constexpr int kCreditorDays = 45;

const QString kEntitySheet = QStringLiteral("被审验单位基本情况");
constexpr int kEntityFoundedRow = 15; // 成立日期, column B

} // namespace

void datesInOrder(CheckContext& context) {
    for (const DateOrder& order : context.ledger().dateOrders) {
        // Each date against the latest date before it in the chain that is filled in.
        std::optional<std::pair<int, QDate>> earlier;
        for (int row : order) {
            const auto date = context.parameterDate(row);
            if (!date)
                continue;
            if (earlier && *date < earlier->second) {
                context.error(types::sheets::parameters, context.parameterCell(row),
                              QStringLiteral("%1 %2 早于%3 %4")
                                  .arg(context.parameterPlace(row), dateText(*date),
                                       context.parameterPlace(earlier->first), dateText(earlier->second)));
            }
            if (!earlier || *date >= earlier->second)
                earlier = {row, *date};
        }
    }
}

void instalmentDeadline(CheckContext& context) {
    const bool first = context.type().id == types::VerificationTypeId::InstalmentFirst;
    // The company is set up after a first instalment's report: its date stands for the
    // establishment. A later instalment takes the date of establishment from the entity's
    // basic information, or else estimates it by the date of the articles.
    std::optional<QDate> founded;
    QString basis;
    bool estimated = false;
    if (first) {
        for (int row : {21, 5}) {
            if ((founded = context.parameterDate(row))) {
                basis = context.parameterPlace(row);
                break;
            }
        }
    } else {
        if (const auto value = context.cells().value(kEntitySheet, kEntityFoundedRow, 2))
            founded = dateOf(*value);
        basis = QStringLiteral("%1!B%2（成立日期）").arg(kEntitySheet).arg(kEntityFoundedRow);
        if (!founded && (founded = context.parameterDate(26))) {
            basis = context.parameterPlace(26) + QStringLiteral("，未填写成立日期时按此估计");
            estimated = true;
        }
    }
    if (!founded)
        return;
    const QDate limit = founded->addYears(kInstalmentYears);
    auto late = [&](const QString& sheet, const QString& cells, const QString& what, const QDate& due) {
        context.add(estimated ? office::Severity::Reminder : office::Severity::Error, sheet, cells,
                    QStringLiteral("%1 %2 晚于公司成立之日起五年（公司法第四十七条；以%3 %4 计，最迟 %5）")
                        .arg(what, dateText(due), basis, dateText(*founded), dateText(limit)));
    };
    if (const auto due = context.parameterDate(28); due && *due > limit)
        late(types::sheets::parameters, context.parameterCell(28), context.parameterPlace(28), *due);
    if (!first)
        return;
    // The first instalment's table gives each shareholder's outstanding amount (K) and its due date (L).
    const ShareholderTable& table = context.ledger().shareholders.front();
    for (int row : context.shareholderRows(table)) {
        const auto outstanding = context.amount(table, row, 11);
        const auto value = context.cells().value(table.sheet, row, 12);
        const auto due = value ? dateOf(*value) : std::nullopt;
        if (outstanding && *outstanding > 0 && due && *due > limit)
            late(table.sheet, cellName(row, 12),
                 holder(context, table, row) + QStringLiteral("：尚未缴纳部分的缴纳期限"), *due);
    }
}

void reductionAnnouncement(CheckContext& context) {
    const auto announced = context.parameterDate(32);
    const auto cutoff = context.parameterDate(5);
    if (announced && cutoff && announced->daysTo(*cutoff) < kCreditorDays) {
        context.error(
            types::sheets::parameters, context.parameterCell(32),
            QStringLiteral("%1 %2 至%3 %4 仅 %5 天，不足公司法第二百二十四条规定的债权人申报期 %6 天")
                .arg(context.parameterPlace(32), dateText(*announced), context.parameterPlace(5), dateText(*cutoff))
                .arg(announced->daysTo(*cutoff))
                .arg(kCreditorDays));
    }
    const auto claimsEnd = context.parameterDate(28);
    if (announced && claimsEnd && announced->daysTo(*claimsEnd) < kCreditorDays) {
        context.reminder(
            types::sheets::parameters, context.parameterCell(28),
            QStringLiteral("%1 %2 距%3 %4 不足 %5 天")
                .arg(context.parameterPlace(28), dateText(*claimsEnd), context.parameterPlace(32), dateText(*announced))
                .arg(kCreditorDays));
    }
    if (claimsEnd && cutoff && *claimsEnd > *cutoff) {
        context.error(
            types::sheets::parameters, context.parameterCell(28),
            QStringLiteral("%1 %2 晚于%3 %4：债权人申报期尚未届满")
                .arg(context.parameterPlace(28), dateText(*claimsEnd), context.parameterPlace(5), dateText(*cutoff)));
    }
}

} // namespace quvena::checks::rules
