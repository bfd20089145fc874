#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/CreditCode.h"
#include "checks/Figures.h"
#include "types/VerificationType.h"

namespace quvena::checks::rules {
namespace {

// 参数, the row of the audited entity's unified social credit code in every type's column.
constexpr int kCreditCodeRow = 27;

} // namespace

// A code typed wrong would stand so in the report and the working papers; an empty one is the
// completeness rule's (a company being formed has none yet).
void creditCodeValid(CheckContext& context) {
    const auto value = context.parameter(kCreditCodeRow);
    if (!value || value->isError())
        return;
    const QString code = shownText(*value).trimmed();
    if (code.isEmpty())
        return;
    if (const auto fault = creditCodeFault(code))
        context.error(types::sheets::parameters, context.parameterCell(kCreditCodeRow),
                      QStringLiteral("%1“%2”不是有效的统一社会信用代码：%3")
                          .arg(context.parameterPlace(kCreditCodeRow), code, *fault));
}

} // namespace quvena::checks::rules
