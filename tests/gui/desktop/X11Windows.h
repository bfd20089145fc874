#pragma once

#include "QStringPrinter.h"

#include <QPoint>
#include <QString>
#include <QStringList>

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

// What taskbars and window lists read: the names of the window's _NET_WM_WINDOW_TYPE and
// _NET_WM_STATE atoms, whether it is transient for another window (WM_TRANSIENT_FOR).
QStringList x11WindowTypes(QWidget* window);
QStringList x11WindowStates(QWidget* window);
bool x11IsTransient(QWidget* window);
// The ICCCM WM_STATE the window manager keeps: 1 normal, 3 iconic, 0 none (withdrawn or no
// window manager).
int x11WmState(QWidget* window);
constexpr int kNormalState = 1;
constexpr int kIconicState = 3;
// Whether the window manager lists the window among its clients (_NET_CLIENT_LIST of the root).
bool x11ListedByWindowManager(QWidget* window);
// Whether the X server shows the window (it and its ancestors mapped).
bool x11IsViewable(QWidget* window);
// Where the X server has the window's client area, in root coordinates (null when unreadable).
QPoint x11RootPosition(QWidget* window);

// A window manager (openbox) on the tests' X server for its lifetime (one for all the tests);
// running() is false where none is installed or it did not come up.
class WindowManager {
public:
    WindowManager();
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    bool running() const { return m_pid > 0; }
    // Whether one runs for the tests.
    static bool isRunning();

private:
    long m_pid = 0;
};

} // namespace quvena::testing

// Skips the test where it does not run on an X server.
#define REQUIRE_X11()                                                                                                  \
    if (!quvena::testing::onX11())                                                                                     \
    GTEST_SKIP() << "no X server"
