#pragma once

#include <QString>

#include <ostream>

class QWidget;

// What the window manager reads from a window of ours.
namespace quvena::testing {

// Whether the tests run on an X server (else each test skips).
bool onX11();
// _NET_WM_NAME of the window, as UTF-8; WM_NAME when that is missing. Null when unreadable.
QString x11WindowTitle(QWidget* window);
// Shows the window and waits until the X server has mapped it.
bool showAndWaitMapped(QWidget* window);

} // namespace quvena::testing

// Readable titles in the failure messages.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE
