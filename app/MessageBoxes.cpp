/*
 * Asks the commands' questions in modal Qt boxes and shows their progress text in one notice
 * window. A question blocks in its own event loop until it is answered, and the button clicked is
 * then mapped back to the caller's answer type. The notice is created at the first progress text,
 * only hidden at the end, and used again for the next text.
 */
#include "app/MessageBoxes.h"

#include "app/NativeWindowTitle.h"
#include "app/ProgressNoticeWindow.h"

#include <QGuiApplication>
#include <QMessageBox>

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
    // The notice is created without a parent that would delete it, so it goes here; when none was
    // ever made the pointer is null and the delete does nothing.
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
    box.setTextFormat(Qt::PlainText);
    if (title.isEmpty())
        showEmptyNativeTitle(&box);
    // The buttons are Qt's standard ones, with Qt's own (Chinese) texts: 确定, 取消, 是(&Y), 否(&N).
    switch (buttons) {
    case MessageButtons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        box.setDefaultButton(QMessageBox::Ok);
        box.setEscapeButton(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
        // Esc and the window's close button count as this button, so a dismissed box still yields
        // an answer below.
        box.setEscapeButton(QMessageBox::Cancel);
        break;
    case MessageButtons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        break;
    }

    // Override cursors form a stack: the arrow goes on top of the busy cursor and comes off after
    // the box. With no busy cursor nothing is pushed, so nothing may be popped.
    const bool busy = QGuiApplication::overrideCursor() != nullptr;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    box.exec();
    if (busy)
        QGuiApplication::restoreOverrideCursor();

    const auto clicked = QMessageBox::StandardButton(box.standardButton(box.clickedButton()));
    if (buttons == MessageButtons::YesNo)
        return clicked == QMessageBox::Yes ? MessageAnswer::Yes : MessageAnswer::No;
    if (buttons == MessageButtons::OkCancel)
        return clicked == QMessageBox::Ok ? MessageAnswer::Ok : MessageAnswer::Cancel;
    return MessageAnswer::Ok;
}

} // namespace quvena::app
