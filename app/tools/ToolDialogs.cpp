#include "app/tools/ToolDialogs.h"

// Placeholder factories until the workbook tools' dialogs land: no dialog is shown.
namespace quvena::app {

QWidget* createSheetSelectionDialog(office::Environment&) { return nullptr; }
QWidget* createColumnWidthDialog(office::Environment&) { return nullptr; }
QWidget* createPrintListDialog(office::Environment&) { return nullptr; }

} // namespace quvena::app
