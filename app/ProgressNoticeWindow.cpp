/*
 * Lays out a one-label notice and, on each showText(), sizes, places, shows and paints it before
 * returning. The label holds the only copy of the text, so text() reads it back from there.
 * place() depends on the size that adjustSize() has just set.
 */
#include "app/ProgressNoticeWindow.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScreen>

#include <algorithm>

namespace quvena::app {

ProgressNoticeWindow::ProgressNoticeWindow(QWidget* parent)
    : QWidget(parent, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_label(new QLabel(this)) {
    setObjectName(QStringLiteral("ProgressNotice"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setObjectName(QStringLiteral("ProgressText"));
    m_label->setTextFormat(Qt::PlainText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 6, 10, 6);
    layout->addWidget(m_label);
    setStyleSheet(QStringLiteral("#ProgressNotice { background: #fff8d6; border: 1px solid #c8a200; }"));
}

QString ProgressNoticeWindow::text() const {
    return m_label->text();
}

void ProgressNoticeWindow::showText(const QString& text, QWidget* anchor) {
    m_label->setText(text);
    // Must come before place(), which uses width() and height() to keep the notice on the screen.
    adjustSize();
    place(anchor);
    show();
    raise();
    repaint();
    // The command holds the event loop: let the window system map and paint the notice now.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void ProgressNoticeWindow::place(QWidget* anchor) {
    const QScreen* screen = anchor ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // A hidden anchor still chooses the screen, but the notice then goes to the top centre of it.
    QPoint at = anchor && anchor->isVisible() ? anchor->frameGeometry().bottomLeft() + QPoint(0, 4)
                                              : QPoint(available.center().x() - width() / 2, available.top() + 8);
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With x from 0 to 1023 and a 200 wide notice, x ends at 823 at most; a notice
    // wider than the screen starts at its left edge.
    at.setX(std::clamp(at.x(), available.left(), std::max(available.left(), available.right() - width())));
    at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() - height())));
    move(at);
}

} // namespace quvena::app
