#include "cli/CheckGate.h"

#include "cli/CommandCall.h"
#include "cli/CommandLineRunner.h"
#include "cli/FindingsOutput.h"

namespace quvena::cli {

CheckGate checkBeforeDocument(CommandCall& call, office::Environment& env,
                              std::optional<types::VerificationTypeId> type, bool findingsAccepted) {
    CheckGate gate;
    if (!type)
        return gate;
    gate.check = checks::checkActiveWorkbook(env);
    // A check cut short by the office's loss found nothing it could vouch for: the report's steps
    // fail at once after it, and the call says the office went.
    if (!gate.check.type || gate.check.type->id != *type || gate.check.interrupted)
        gate.check.findings.clear();
    if (gate.check.findings.empty())
        return gate;
    call.errors() << QStringLiteral("quvena: 检查数据：") << '\n' << findingsText(gate.check.findings);
    if (gate.check.hasErrors()) {
        if (findingsAccepted) {
            call.errors() << QStringLiteral("quvena: 数据有错误，按 --accept-findings 仍然生成。") << '\n';
        } else {
            call.errors() << QStringLiteral("quvena: 数据有错误，未生成文件。请改正后重试；确认仍要生成时加 "
                                            "--accept-findings。")
                          << '\n';
            gate.refused = kCheckFoundErrors;
        }
    }
    call.errors().flush();
    return gate;
}

} // namespace quvena::cli
