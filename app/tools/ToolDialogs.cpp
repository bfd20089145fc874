/*
 * Builds the three tool dialogs through one template, so they share the same lifetime rule and
 * callers see only a QWidget.
 */
#include "app/tools/ToolDialogs.h"

#include "app/tools/ColumnWidthDialog.h"
#include "app/tools/PrintListDialog.h"
#include "app/tools/SheetSelectionDialog.h"

namespace quvena::app {

namespace {

template <class Dialog> QWidget* createDialog(office::Environment& env) {
    auto* dialog = new Dialog(env);
    // Without this attribute closing would merely hide the dialog, and with no parent nothing else
    // here would delete it.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    return dialog;
}

} // namespace

QWidget* createSheetSelectionDialog(office::Environment& env) {
    return createDialog<SheetSelectionDialog>(env);
}
QWidget* createColumnWidthDialog(office::Environment& env) {
    return createDialog<ColumnWidthDialog>(env);
}
QWidget* createPrintListDialog(office::Environment& env) {
    return createDialog<PrintListDialog>(env);
}

} // namespace quvena::app
