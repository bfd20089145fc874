#pragma once

namespace quvena::office {
struct Environment;
}

// The workbook tools started from the tool window.
namespace quvena::tools {

void ShowSheetSelection(office::Environment& env);
void ShowPrintList(office::Environment& env);
void ProtectSheetWizard(office::Environment& env);
void ProtectWorkbookWizard(office::Environment& env);
void ShowColumnWidth(office::Environment& env);
void QuickJump(office::Environment& env);

} // namespace quvena::tools
