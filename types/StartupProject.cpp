/*
 * Opens the first project workbook behind a hidden office and later brings the office back into
 * view. OpenStartupProject comes first; after it, either ConfirmStartupType lays the workbook out
 * or AbandonStartupProject ends the start-up, and both finish by making the office visible.
 */
#include "types/StartupProject.h"

#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/UndoStep.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "types/TypeLayout.h"
#include "types/VerificationType.h"

namespace quvena::types {

using office::skipOnFailure;

void OpenStartupProject(office::Environment& env) {
    env.excel.attach();
    // Hidden first, so that the new workbook loads unseen; what the user had open stays in view.
    skipOnFailure([&] { env.excel.app().setVisible(false); });
    skipOnFailure([&] { env.excel.app().openWorkbook(env.templateFile(kWorkbookTemplate)); });
}

void ConfirmStartupType(office::Environment& env, const QString& comboText,
                        const std::function<void()>& openMainWindow) {
    {
        // The inner block ends the undo step and then the binding before the main window opens.
        const office::WorkbookBinding binding(env.excel);
        const office::UndoStep undoStep(env.excel, kTypeUndoTitle);
        LayOutWorkbookForType(env, comboText);
    }
    if (openMainWindow)
        openMainWindow();
    skipOnFailure([&] { env.excel.app().setVisible(true); });
}

void AbandonStartupProject(office::Environment& env) {
    // With an empty reference, asking for the application would start an office just to show it.
    if (env.excel.isEmpty())
        return;
    skipOnFailure([&] { env.excel.app().setVisible(true); });
}

} // namespace quvena::types
