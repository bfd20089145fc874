/*
 * Turns a command into a callable that takes the environment. Commands that carry a report row or
 * a formula writer get a lambda around that row; the others are looked up by id in a fixed table
 * of functions. The caller has to test the result before calling it, since calling an empty
 * std::function throws.
 */
#include "app/CommandBinding.h"

#include "app/ShellCommands.h"
#include "checks/CheckCommands.h"
#include "formulas/FormulaEngine.h"
#include "pack/PackCommands.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "register/RegisterCommands.h"
#include "reports/ReportDescription.h"
#include "reports/ReportEngine.h"
#include "tools/ProjectFiles.h"
#include "tools/WorkbookTools.h"
#include "types/VerificationTypeCommands.h"

#include <QCoreApplication>

#include <array>
#include <utility>

namespace quvena::app {

CommandProcedure commandProcedure(const Command& command) {
    using C = CommandId;
    // A RunReport command without a row fails this test, matches nothing further down and yields
    // an empty procedure.
    if (command.id == C::RunReport && command.report) {
        const reports::ReportDescription* report = command.report;
        // Captures the row's pointer, not the Command, so the procedure may outlive the Command
        // but not the row.
        return [report](office::Environment& env) {
            // The data check first; a report it finds a 错误 for is made only when the user says so.
            if (!checks::mayMakeReport(env, report->type))
                return;
            const reports::ReportOutcome outcome = reports::runReport(env, *report);
            // Reached only once runReport has returned: a declined data check or an exception
            // leaves the report unnoted.
            NoteReportMade(env, *report);
            // The report stays as silent as ever; what it lacks is listed beside it.
            if (env.settings.omissionNotice && !outcome.complete())
                env.dialogs.showFindings(QCoreApplication::translate("quvena::app::CommandBinding", "报告不完整"),
                                         outcome.omissions);
        };
    }
    if (command.id == C::WriteFormulas && command.formulaWriter) {
        const formulas::FormulaWriterDescription* writer = command.formulaWriter;
        return [writer](office::Environment& env) { formulas::runFormulaWriter(env, *writer); };
    }
    // The size is part of the type, so a new row needs the 16 raised as well.
    static const std::array<std::pair<CommandId, void (*)(office::Environment&)>, 16> binding{{
        {C::NewProject, &tools::NewProject},
        {C::OpenProjectFile, &tools::OpenProjectFile},
        {C::ShowDocumentList, &tools::ShowDocumentList},
        {C::ShowVerificationType, &types::ShowVerificationTypeDialog},
        {C::ShowSheetSelection, &tools::ShowSheetSelection},
        {C::CheckData, &checks::CheckData},
        {C::MakePack, &pack::MakePack},
        {C::ShowColumnWidth, &tools::ShowColumnWidth},
        {C::QuickJump, &tools::QuickJump},
        {C::ShowAbout, &ShowAbout},
        {C::ProtectSheetWizard, &tools::ProtectSheetWizard},
        {C::ProtectWorkbookWizard, &tools::ProtectWorkbookWizard},
        {C::ShowPrintList, &tools::ShowPrintList},
        {C::TakeReportNumber, &registry::TakeReportNumber},
        {C::RecordReport, &RecordReport},
        {C::ShowReportRegister, &ShowReportRegister},
    }};
    for (const auto& [id, procedure] : binding)
        if (id == command.id)
            return procedure;
    // An id without a row in the table ends here, for example Help or ExitProgram.
    return {};
}

} // namespace quvena::app
