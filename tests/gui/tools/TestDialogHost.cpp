/*
 * Builds the tools' dialogs on demand and keeps a guarded pointer to each by its id. Showing,
 * closing and asking whether one is open all go by that map.
 */
#include "TestDialogHost.h"

#include "app/tools/ToolDialogs.h"

namespace quvena::testing {

using office::DialogId;

namespace {

QWidget* build(DialogId dialog, office::Environment& env) {
    switch (dialog) {
    case DialogId::SheetSelection:
        return app::createSheetSelectionDialog(env);
    case DialogId::ColumnWidth:
        return app::createColumnWidthDialog(env);
    case DialogId::PrintList:
        return app::createPrintListDialog(env);
    default:
        return nullptr;
    }
}

} // namespace

QWidget* TestDialogHost::instance(DialogId dialog) const {
    const auto found = m_open.find(dialog);
    // The QPointer turns null once its dialog is deleted, so an entry left by a dialog closed
    // through its frame counts as not open, as does a hidden one.
    return found != m_open.end() && found->second && found->second->isVisible() ? found->second.data() : nullptr;
}

void TestDialogHost::show(DialogId dialog) {
    QWidget* open = instance(dialog);
    if (!open) {
        open = m_env ? build(dialog, *m_env) : nullptr;
        if (!open)
            return;
        open->setAttribute(Qt::WA_DeleteOnClose);
        // Replaces such a leftover entry.
        m_open[dialog] = open;
        ++m_built;
    }
    open->show();
    open->raise();
    open->activateWindow();
}

void TestDialogHost::close(DialogId dialog) {
    const auto found = m_open.find(dialog);
    if (found == m_open.end())
        return;
    // Copied first, because erasing makes the iterator invalid. By the time the dialog hides, it
    // already counts as closed.
    const QPointer<QWidget> open = found->second;
    m_open.erase(found);
    if (!open)
        return;
    open->hide();
    open->deleteLater();
}

bool TestDialogHost::isOpen(DialogId dialog) const { return instance(dialog) != nullptr; }

} // namespace quvena::testing
