#include "app/CommandBinding.h"

#include "app/ShellCommands.h"
#include "formulas/FormulaCommands.h"
#include "reports/ReportCommands.h"
#include "tools/ProjectFiles.h"
#include "tools/WorkbookTools.h"
#include "types/VerificationTypeCommands.h"

#include <array>
#include <utility>

namespace quvena::app {

CommandProcedure commandProcedure(CommandId command) {
    using C = CommandId;
    static const std::array<std::pair<CommandId, CommandProcedure>, 20> binding{{
        {C::NewProject, &tools::NewProject},
        {C::OpenProjectFile, &tools::OpenProjectFile},
        {C::ShowDocumentList, &tools::ShowDocumentList},
        {C::ShowVerificationType, &types::ShowVerificationTypeDialog},
        {C::ShowSheetSelection, &tools::ShowSheetSelection},
        {C::ShowColumnWidth, &tools::ShowColumnWidth},
        {C::QuickJump, &tools::QuickJump},
        {C::ShowAbout, &ShowAbout},
        {C::RefreshEstablishmentReport, &reports::RefreshEstablishmentReport},
        {C::RefreshIncreaseReport, &reports::RefreshIncreaseReport},
        {C::RefreshInstalmentFirstReport, &reports::RefreshInstalmentFirstReport},
        {C::RefreshReductionReport, &reports::RefreshReductionReport},
        {C::RefreshInstalmentIncreaseReport, &reports::RefreshInstalmentIncreaseReport},
        {C::RefreshInstalmentLaterReport, &reports::RefreshInstalmentLaterReport},
        {C::RefreshReserveIncreaseReport, &reports::RefreshReserveIncreaseReport},
        {C::RefreshEngagementLetter, &reports::RefreshEngagementLetter},
        {C::ProtectSheetWizard, &tools::ProtectSheetWizard},
        {C::ProtectWorkbookWizard, &tools::ProtectWorkbookWizard},
        {C::ShowPrintList, &tools::ShowPrintList},
        {C::WriteReserveIncreaseFormulas, &formulas::WriteReserveIncreaseFormulas},
    }};
    for (const auto& [id, procedure] : binding)
        if (id == command)
            return procedure;
    return nullptr;
}

} // namespace quvena::app
