#pragma once

class QWidget;

namespace quvena::office {
struct Environment;
}

// Factories of the workbook tools' dialogs. Each returns a new parentless, modeless dialog
// (objectName Form1, Form3, Form16) that deletes itself when it closes; the dialog host keeps
// one instance at a time.
namespace quvena::app {

QWidget* createSheetSelectionDialog(office::Environment& env); // Form1 "选择表"
QWidget* createColumnWidthDialog(office::Environment& env);    // Form3 "调整列宽"
QWidget* createPrintListDialog(office::Environment& env);      // Form16 "打印"

} // namespace quvena::app
