#include "app/WindowsAside.h"

#include <QApplication>

namespace quvena::app {

namespace {

// The program's own windows: not its popup menus and tooltips, which close by themselves.
bool isProgramWindow(const QWidget* widget) {
    const Qt::WindowType type = widget->windowType();
    return widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip && type != Qt::Desktop;
}

} // namespace

WindowsAside::WindowsAside() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (isProgramWindow(widget) && widget->isVisible())
            m_hidden << widget;
    for (const QPointer<QWidget>& window : std::as_const(m_hidden))
        window->hide();
}

WindowsAside::~WindowsAside() {
    // A window closed meanwhile stays closed.
    for (const QPointer<QWidget>& window : std::as_const(m_hidden))
        if (window)
            window->show();
}

} // namespace quvena::app
