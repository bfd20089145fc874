/*
 * Puts the commands' questions to the user in modal boxes and shows progress in one reusable
 * window. ask builds a box, blocks until it is closed and maps the clicked button to an answer.
 * The notice is created at the first progress text, hidden when progress ends and shown again for
 * the next text. It is held by a QPointer, which turns null if the window is destroyed elsewhere.
 */
#include "app/MessageBoxes.h"

#include "app/NativeWindowTitle.h"
#include "app/ProgressNoticeWindow.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>

namespace quvena::app {

using office::MessageAnswer;
using office::MessageButtons;
using office::MessageIcon;

namespace {

QMessageBox::Icon boxIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Exclamation:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

MessageBoxes::MessageBoxes() = default;

MessageBoxes::~MessageBoxes() {
    // The notice is created without a parent, so it is deleted here; deleting null does nothing.
    delete m_notice.data();
}

void MessageBoxes::showProgress(const QString& text) {
    if (!m_notice)
        m_notice = new ProgressNoticeWindow;
    m_notice->showText(text, m_anchor);
}

void MessageBoxes::endProgress() {
    if (m_notice)
        m_notice->hide();
}

ProgressNoticeWindow* MessageBoxes::progressNotice() const {
    return m_notice && m_notice->isVisible() ? m_notice.data() : nullptr;
}

MessageAnswer MessageBoxes::ask(const QString& text, const QString& title, MessageIcon icon, MessageButtons buttons) {
    QMessageBox box(boxIcon(icon), title, text);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Plain text keeps a < in a message from being taken for markup.
    box.setTextFormat(Qt::PlainText);
    if (title.isEmpty())
        showEmptyNativeTitle(&box);
    QPushButton* ok = nullptr;
    QPushButton* cancel = nullptr;
    QPushButton* yes = nullptr;
    QPushButton* no = nullptr;
    switch (buttons) {
    case MessageButtons::Ok:
        ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        box.setDefaultButton(ok);
        // The escape button also stands for closing the box by its frame: here that counts as OK,
        // below as Cancel or No.
        box.setEscapeButton(ok);
        break;
    case MessageButtons::OkCancel:
        ok = box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
        box.setDefaultButton(ok);
        box.setEscapeButton(cancel);
        break;
    case MessageButtons::YesNo:
        yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
        no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
        box.setDefaultButton(yes);
        box.setEscapeButton(no);
        break;
    }

    // Qt keeps override cursors on a stack: the arrow is pushed over the busy cursor and popped
    // afterwards. The flag is taken once so that push and pop stay paired.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QGuiApplication::restoreOverrideCursor();

    QAbstractButton* clicked = box.clickedButton();
    // Anything but the Yes button counts as No.
    if (buttons == MessageButtons::YesNo)
        return clicked == yes ? MessageAnswer::Yes : MessageAnswer::No;
    if (buttons == MessageButtons::OkCancel)
        return clicked == ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    return MessageAnswer::Ok;
}

} // namespace quvena::app
