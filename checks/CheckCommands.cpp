#include "checks/CheckCommands.h"

#include "checks/CheckEngine.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"

namespace quvena::checks {

void CheckData(office::Environment& env) {
    const CheckResult result = checkActiveWorkbook(env);
    // A check cut short by the office's loss lists nothing: the tool window says why.
    if (!result.projectWorkbook || result.interrupted)
        return;
    env.dialogs.showFindings(QStringLiteral("检查数据"), result.findings);
}

bool mayMakeReport(office::Environment& env, std::optional<types::VerificationTypeId> reportType) {
    if (!env.settings.checkBeforeReport || !reportType)
        return true;
    const CheckResult result = checkActiveWorkbook(env);
    // The type is tested for null before its id is read; only errors found for the report's own
    // type reach the user's decision.
    if (!result.projectWorkbook || !result.type || result.type->id != *reportType || !result.hasErrors())
        return true;
    return env.dialogs.confirmReport(result.findings);
}

} // namespace quvena::checks
