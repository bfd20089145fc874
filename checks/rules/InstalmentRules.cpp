#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"
#include "types/VerificationType.h"

namespace quvena::checks::rules {
namespace {

// Rows of 参数: the date by which the articles have the money paid, and the day it came.
struct DueDate {
    int dueRow;
    std::vector<int> paidRows; // the first one filled in is the day of payment
    QString what;
};

DueDate dueDate(types::VerificationTypeId type) {
    if (type == types::VerificationTypeId::InstalmentLater)
        return {32, {15}, QStringLiteral("本期出资")};
    // The completion payment's own day (row 34), else the day of the new money (row 5).
    return {38, {34, 5}, QStringLiteral("补足的前期出资")};
}

} // namespace

void instalmentPaidWhenDue(CheckContext& context) {
    const DueDate rows = dueDate(context.type().id);
    const auto due = context.parameterDate(rows.dueRow);
    if (!due) {
        const auto value = context.parameter(rows.dueRow);
        if (value && !value->isError() && shownText(*value).trimmed().isEmpty())
            context.reminder(types::sheets::parameters, context.parameterCell(rows.dueRow),
                             QStringLiteral("%1未填写：报告不写%2按公司章程应缴纳的期限，也不说明是否按期缴纳")
                                 .arg(context.parameterPlace(rows.dueRow), rows.what));
        return;
    }
    for (int row : rows.paidRows) {
        const auto paid = context.parameterDate(row);
        if (!paid)
            continue;
        if (*paid > *due)
            context.reminder(types::sheets::parameters, context.parameterCell(row),
                             QStringLiteral("%1于%2 %3 缴存，晚于%4 %5：报告写明未按期缴纳")
                                 .arg(rows.what, context.parameterPlace(row), dateText(*paid),
                                      context.parameterPlace(rows.dueRow), dateText(*due)));
        return;
    }
}

} // namespace quvena::checks::rules
