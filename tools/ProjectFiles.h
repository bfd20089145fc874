#pragma once

namespace quvena::office {
struct Environment;
}
namespace quvena::types {
struct VerificationType;
}

// Project files: new project workbooks, opening files, the client's document list.
namespace quvena::tools {

// A new project workbook from the workbook template of the program folder, shown in the
// office. Works from a cold start (the empty reference starts an office). Failed steps are
// skipped: a missing template still leaves the office visible.
void NewProject(office::Environment& env);

// Shows the office and its own file-open dialog and opens the file chosen there (a template as a
// new workbook based on it, a shipped sample as a new untitled copy, any other file as itself;
// a workbook already open comes to the front). Failed steps are skipped.
void OpenProjectFile(office::Environment& env);

// A new word-processor instance with a new, unsaved document from "需提供资料清单.dot", shown
// to the user. Ends at the first failure: with the template missing the new instance stays
// invisible. Earlier instances are left open. The shown list names the client and the firm of
// the active project workbook, or keeps lines to fill in for them. It asks for what the type of
// the active project workbook (底稿归档参数!E1) needs; without one, for the documents of every type.
void ShowDocumentList(office::Environment& env);
// The same, asking for what `type` needs whatever workbook is active (nullptr: as above).
void ShowDocumentListForType(office::Environment& env, const types::VerificationType* type);

} // namespace quvena::tools
