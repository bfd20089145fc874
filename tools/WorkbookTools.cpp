#include "tools/WorkbookTools.h"

// Placeholder bodies until the workbook tools land.
namespace quvena::tools {

void ShowSheetSelection(office::Environment&) {}
void ShowPrintList(office::Environment&) {}
void ProtectSheetWizard(office::Environment&) {}
void ProtectWorkbookWizard(office::Environment&) {}
void ShowColumnWidth(office::Environment&) {}
void QuickJump(office::Environment&) {}

} // namespace quvena::tools
