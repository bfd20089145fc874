#include "app/CommandBinding.h"

#include "app/ShellCommands.h"
#include "formulas/FormulaEngine.h"
#include "reports/ReportEngine.h"
#include "tools/ProjectFiles.h"
#include "tools/WorkbookTools.h"
#include "types/VerificationTypeCommands.h"

#include <array>
#include <utility>

namespace quvena::app {

CommandProcedure commandProcedure(const Command& command) {
    using C = CommandId;
    if (command.id == C::RunReport && command.report) {
        const reports::ReportDescription* report = command.report;
        return [report](office::Environment& env) { reports::runReport(env, *report); };
    }
    if (command.id == C::WriteFormulas && command.formulaWriter) {
        const formulas::FormulaWriterDescription* writer = command.formulaWriter;
        return [writer](office::Environment& env) { formulas::runFormulaWriter(env, *writer); };
    }
    static const std::array<std::pair<CommandId, void (*)(office::Environment&)>, 11> binding{{
        {C::NewProject, &tools::NewProject},
        {C::OpenProjectFile, &tools::OpenProjectFile},
        {C::ShowDocumentList, &tools::ShowDocumentList},
        {C::ShowVerificationType, &types::ShowVerificationTypeDialog},
        {C::ShowSheetSelection, &tools::ShowSheetSelection},
        {C::ShowColumnWidth, &tools::ShowColumnWidth},
        {C::QuickJump, &tools::QuickJump},
        {C::ShowAbout, &ShowAbout},
        {C::ProtectSheetWizard, &tools::ProtectSheetWizard},
        {C::ProtectWorkbookWizard, &tools::ProtectWorkbookWizard},
        {C::ShowPrintList, &tools::ShowPrintList},
    }};
    for (const auto& [id, procedure] : binding)
        if (id == command.id)
            return procedure;
    return {};
}

} // namespace quvena::app
