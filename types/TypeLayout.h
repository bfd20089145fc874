#pragma once

#include <QString>

namespace quvena::office {
struct Environment;
}

namespace quvena::types {

// The undo step of a type being laid out, named after the type dialogs.
inline const QString kTypeUndoTitle = QStringLiteral("选择验资类型");

struct VerificationType;

// The message shown after the workbook has been laid out for "分期补足后增资".
QString instalmentIncreaseNotice();

// Lays the active workbook out for the type whose list text equals the text exactly:
// unprotects 参数, writes the type cell 底稿归档参数!E1, shows the type's parameter columns
// of 参数 and hides the others, shows the notice for "分期补足后增资", and protects 参数 again
// whether or not a type matched. Every office step that fails is skipped and the next one
// runs, so a protected 底稿归档参数 keeps its type cell while the columns still switch, and a
// 参数 that cannot be unprotected keeps its layout. Returns the matched type, or nullptr for a
// text that names no type.
const VerificationType* LayOutWorkbookForType(office::Environment& env, const QString& listText);

} // namespace quvena::types
