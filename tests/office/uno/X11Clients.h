#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/types.h>

struct xcb_connection_t;

// What the window manager sees of the top-level windows on an X server: its list of clients
// in stacking order, their titles, states and places. A connection of its own (pure xcb), so
// that a test without a Qt screen can read the windows of another process (the office).
namespace quvena::testing {

struct X11Client {
    std::uint32_t window = 0;
    QString title;                           // _NET_WM_NAME, or WM_NAME where that is missing
    long pid = 0;                            // _NET_WM_PID
    int wmState = 0;                         // ICCCM WM_STATE: 1 normal, 3 iconic, 0 withdrawn
    QStringList netStates;                   // _NET_WM_STATE atom names
    int x = 0, y = 0, width = 0, height = 0; // on the root window

    bool maximized() const {
        return netStates.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")) &&
               netStates.contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ"));
    }
};

class X11Display {
public:
    X11Display() = default;
    ~X11Display();
    X11Display(const X11Display&) = delete;
    X11Display& operator=(const X11Display&) = delete;

    // Connects to the display DISPLAY names; false when there is none.
    bool open();
    bool isOpen() const { return m_connection != nullptr; }

    // The window manager's clients (_NET_CLIENT_LIST_STACKING), bottom first.
    std::vector<X11Client> clientsInStackingOrder();
    // The clients of one process, bottom first.
    std::vector<X11Client> clientsOf(long pid);
    // The window the window manager has made active (_NET_ACTIVE_WINDOW); 0 for none.
    std::uint32_t activeWindow();
    // Whether a window manager runs (names its check window on the root).
    bool hasWindowManager();

    // As a user does with the mouse: asks the window manager to maximize the window, or moves
    // and resizes it.
    void maximize(std::uint32_t window);
    void place(std::uint32_t window, int x, int y, int width, int height);

private:
    std::uint32_t atom(const char* name);
    std::uint32_t root();
    X11Client client(std::uint32_t window);

    xcb_connection_t* m_connection = nullptr;
};

// Every top-level window that shows on the display DISPLAY names while the object lives, noted
// the moment it shows: a window the window manager frames, or one that maps itself (a menu, a
// tooltip). A connection and a thread of their own, so that a window shown only for a moment
// during a long call is seen all the same.
class X11ShownWindows {
public:
    X11ShownWindows();
    ~X11ShownWindows();
    X11ShownWindows(const X11ShownWindows&) = delete;
    X11ShownWindows& operator=(const X11ShownWindows&) = delete;
    bool watching() const { return m_connection != nullptr; }

    // The titles of the windows shown so far ("window 0x…" for one without a title), once the
    // X server has reported everything done before the call.
    QStringList shown();

private:
    void watch();
    void note(std::uint32_t window);

    xcb_connection_t* m_connection = nullptr;
    std::uint32_t m_root = 0;
    std::uint32_t m_netName = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<unsigned> m_passes{0};
    std::mutex m_mutex;
    QStringList m_shown;
    std::thread m_thread;
};

// Openbox on the display DISPLAY names, for the lifetime of the object; running() is false
// where none is installed or it did not come up.
class X11WindowManager {
public:
    explicit X11WindowManager(X11Display& display);
    ~X11WindowManager();
    X11WindowManager(const X11WindowManager&) = delete;
    X11WindowManager& operator=(const X11WindowManager&) = delete;
    bool running() const { return m_pid > 0; }

private:
    pid_t m_pid = 0;
};

} // namespace quvena::testing
