#pragma once

#include <QString>

namespace quvena::office {
struct Environment;
}

// The verification-type dialog's commands (toolbar yzlx).
namespace quvena::types {

// Opens the verification-type dialog (or brings the open one forward).
void ShowVerificationTypeDialog(office::Environment& env);

// The dialog's 确定: attaches, refuses a workbook that is not a project workbook (the dialog
// closes first, then the message says so), lays the workbook out for the chosen text and
// closes the dialog. Always ends with the dialog closed and its instance released.
void ApplyVerificationType(office::Environment& env, const QString& comboText);

// The message of the project-workbook guard.
QString foreignWorkbookMessage();

} // namespace quvena::types
