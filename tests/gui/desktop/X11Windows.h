#pragma once

#include "QStringPrinter.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <ostream>

class QWidget;
struct xcb_connection_t;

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

// What the window asks of the window manager's frame (_MOTIF_WM_HINTS): the flags word says
// which of the two other words are given; each lists what the frame offers (without the "all"
// bit, which would turn the list into one of things taken away). Empty words when missing.
struct X11MotifHints {
    quint32 flags = 0;
    quint32 functions = 0;
    quint32 decorations = 0;
    static constexpr quint32 kFunctionsGiven = 1, kDecorationsGiven = 2;
    static constexpr quint32 kAll = 1;
    static constexpr quint32 kResize = 2, kMove = 4, kMinimize = 8, kMaximize = 16, kClose = 32;
    static constexpr quint32 kTitle = 8, kMinimizeButton = 32, kMaximizeButton = 64;
};
X11MotifHints x11MotifHints(QWidget* window);
// The least and the greatest size the window takes (WM_NORMAL_HINTS); invalid when not given.
QSize x11MinimumSize(QWidget* window);
QSize x11MaximumSize(QWidget* window);
// What the window manager lets the user do with the window (_NET_WM_ALLOWED_ACTIONS), by atom
// name.
QStringList x11AllowedActions(QWidget* window);
// Asks the window manager to maximize the window, as a taskbar or a key binding does (a
// _NET_WM_STATE message to the root window).
void x11RequestMaximize(QWidget* window);

// The window the window manager has made the active one (_NET_ACTIVE_WINDOW of the root), 0
// when none; and the windows it manages, from the bottom of its stack to the top
// (_NET_CLIENT_LIST_STACKING).
quint32 x11ActiveWindow();
QList<quint32> x11StackingOrder();
// Whether the window manager stacks the window above the other (both listed), client windows.
bool x11StackedAbove(quint32 window, quint32 other);

// A window of another program, as the office's is: made on an X connection of its own, so the
// window manager takes it for another application's.
class ForeignWindow {
public:
    ForeignWindow(const QString& title, const QRect& geometry);
    ~ForeignWindow();
    ForeignWindow(const ForeignWindow&) = delete;
    ForeignWindow& operator=(const ForeignWindow&) = delete;
    quint32 id() const { return m_window; }
    // Maps it and waits until the window manager manages it.
    bool show();

private:
    xcb_connection_t* m_connection = nullptr;
    quint32 m_window = 0;
};

// Clicks into the window (at a point of its client area) as the user does, through the X
// server's test extension (xdotool), so that the window manager takes the click for the user's
// latest input. False where xdotool is not installed.
bool x11ClickAsUser(quint32 window, const QPoint& at);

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
