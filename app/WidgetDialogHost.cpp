#include "app/WidgetDialogHost.h"

#include "app/AboutDialog.h"
#include "app/FindingsDialog.h"
#include "app/ReportRegisterDialog.h"
#include "app/VerificationTypeDialog.h"
#include "app/tools/ToolDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QScreen>

namespace quvena::app {

using office::DialogId;

WidgetDialogHost::WidgetDialogHost() {
    m_factories[DialogId::VerificationType] = [](office::Environment& env) -> QWidget* {
        return new VerificationTypeDialog(env);
    };
    m_factories[DialogId::About] = [](office::Environment&) -> QWidget* { return new AboutDialog; };
    m_factories[DialogId::ReportRegister] = [](office::Environment& env) -> QWidget* {
        return new ReportRegisterDialog(env);
    };
    m_factories[DialogId::SheetSelection] = &createSheetSelectionDialog;
    m_factories[DialogId::ColumnWidth] = &createColumnWidthDialog;
    m_factories[DialogId::PrintList] = &createPrintListDialog;
}

WidgetDialogHost::~WidgetDialogHost() {
    // Deletes directly, because deleteLater() would depend on an event loop that may have ended.
    // Deleting a null pointer does nothing, so windows already gone need no check.
    delete m_findings.data();
    for (auto& [id, dialog] : m_open)
        delete dialog.data();
}

void WidgetDialogHost::setFactory(DialogId dialog, Factory factory) {
    m_factories[dialog] = std::move(factory);
}

QWidget* WidgetDialogHost::instance(DialogId dialog) const {
    const auto found = m_open.find(dialog);
    // A window that exists but is hidden counts as not open, like a missing entry or a pointer
    // that has turned null.
    if (found == m_open.end() || !found->second || !found->second->isVisible())
        return nullptr;
    return found->second.data();
}

bool WidgetDialogHost::isOpen(DialogId dialog) const {
    return instance(dialog) != nullptr;
}

void WidgetDialogHost::show(DialogId dialog) {
    if (QWidget* open = instance(dialog)) {
        // Qt counts a minimised window as visible, so it gets here too and has to be restored
        // before it is raised.
        open->showNormal();
        open->raise();
        open->activateWindow();
        return;
    }
    const auto factory = m_factories.find(dialog);
    if (!m_env || factory == m_factories.end() || !factory->second)
        return;
    QWidget* created = factory->second(*m_env);
    if (!created)
        return;
    // Closing through the frame deletes the dialog too; the QPointer then forgets it.
    created->setAttribute(Qt::WA_DeleteOnClose);
    m_open[dialog] = created;
    // A dialog that does not place itself opens in the middle of the screen.
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Qt sets WA_Moved and WA_Resized on an explicit move or resize; without the latter, size() is
    // not yet meaningful and the hint is used. A 380 × 200 dialog on an area centred at (960, 540)
    // goes to (770, 440).
    if (!created->testAttribute(Qt::WA_Moved) && screen) {
        const QSize size = created->testAttribute(Qt::WA_Resized) ? created->size() : created->sizeHint();
        created->move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
    created->show();
    created->raise();
    created->activateWindow();
}

void WidgetDialogHost::showFindings(const QString& title, const office::Findings& findings) {
    if (!m_env)
        return;
    // The cast of a null pointer gives null, so the first call and a call after the notice was
    // closed both build a new one; otherwise the existing notice is refilled.
    auto* dialog = qobject_cast<FindingsDialog*>(m_findings.data());
    if (!dialog) {
        dialog = new FindingsDialog(*m_env, FindingsDialog::Kind::Notice);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        m_findings = dialog;
    }
    dialog->setFindings(title, findings);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

QString WidgetDialogHost::chooseFolder(const QString& title) {
    return QFileDialog::getExistingDirectory(nullptr, title, QDir::homePath());
}

bool WidgetDialogHost::confirmReport(const office::Findings& findings) {
    if (!m_env)
        return false;
    FindingsDialog question(*m_env, FindingsDialog::Kind::Question);
    question.setFindings(FindingsDialog::tr("检查数据"), findings);
    // The question takes the place of a findings window still open from an earlier check, with
    // the findings of now: one window of findings, not a second of the same title over the first.
    if (m_findings && m_findings->isVisible()) {
        question.setGeometry(m_findings->geometry());
        m_findings->close();
    }
    return question.exec() == QDialog::Accepted;
}

void WidgetDialogHost::close(DialogId dialog) {
    const auto found = m_open.find(dialog);
    if (found == m_open.end())
        return;
    // Copied first, because the erase destroys the map's own pointer.
    QPointer<QWidget> open = found->second;
    m_open.erase(found);
    if (!open)
        return;
    // The dialog may be closing itself from one of its own handlers: hide it now (a message
    // that follows shows with the dialog already gone) and delete it once the handler is done.
    open->hide();
    open->deleteLater();
}

void WidgetDialogHost::closeAll() {
    // Loops over a copy, because close() erases from m_open and would invalidate the iterator in
    // use.
    const auto open = m_open;
    for (const auto& [id, dialog] : open)
        close(id);
    if (m_findings)
        m_findings->deleteLater();
    m_findings.clear();
}

} // namespace quvena::app
