#include "TestDialogHost.h"

#include "app/tools/ToolDialogs.h"

#include <QEvent>

namespace quvena::testing {

using office::DialogId;

void TestDialogHost::show(DialogId dialog) {
    QPointer<QWidget>& open = m_open[dialog];
    if (!open) {
        switch (dialog) {
        case DialogId::SheetSelection:
            open = app::createSheetSelectionDialog(*m_env);
            break;
        case DialogId::ColumnWidth:
            open = app::createColumnWidthDialog(*m_env);
            break;
        case DialogId::PrintList:
            open = app::createPrintListDialog(*m_env);
            break;
        default:
            return;
        }
        if (!open)
            return;
        open->installEventFilter(this);
        ++m_built;
    }
    open->show();
    open->raise();
    open->activateWindow();
}

void TestDialogHost::close(DialogId dialog) {
    const auto found = m_open.find(dialog);
    if (found == m_open.end() || !found->second)
        return;
    QPointer<QWidget> widget = found->second;
    m_open.erase(found);
    widget->close(); // deletes it later (Qt::WA_DeleteOnClose)
}

bool TestDialogHost::isOpen(DialogId dialog) const {
    const auto found = m_open.find(dialog);
    return found != m_open.end() && found->second;
}

// A dialog closed any other way (its frame, Escape) is no longer open, even before it is deleted.
bool TestDialogHost::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close)
        std::erase_if(m_open, [&](const auto& entry) { return entry.second == watched; });
    return false;
}

QWidget* TestDialogHost::widget(DialogId dialog) const {
    const auto found = m_open.find(dialog);
    return found == m_open.end() ? nullptr : found->second.data();
}

} // namespace quvena::testing
