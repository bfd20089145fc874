#pragma once

#include <QString>

#include <functional>

namespace quvena::office {
struct Environment;
}

// The start-up of the program: a new project workbook opened while the office stays hidden,
// laid out for the type the user confirms.
namespace quvena::types {

// The start-up dialog's load step: attaches to the running office (or, on first use of the
// empty reference, starts a new invisible one), hides the office and opens a new workbook from
// the workbook template of the program folder, which stays out of sight until 确定 (the user's
// own windows stay as they are). Failed steps are skipped: a missing template leaves the office
// as it is, hidden.
void OpenStartupProject(office::Environment& env);

// The start-up dialog's 确定: attaches, lays the active workbook out for the chosen text (no
// project-workbook check: it is the workbook the load step opened), then calls
// openMainWindow (which closes the start-up dialog and shows the tool window) and at last
// makes the office visible. Failed office steps are skipped; the main window opens in any case.
void ConfirmStartupType(office::Environment& env, const QString& comboText,
                        const std::function<void()>& openMainWindow);

// The start-up dialog closed through its frame without a choice: the program ends, and the
// office the load step hid is made visible again, with the new workbook and whatever the user
// had open, so that nothing stays running out of sight. No office is started for this.
void AbandonStartupProject(office::Environment& env);

} // namespace quvena::types
