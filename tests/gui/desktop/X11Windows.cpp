/*
 * Reads from the X server what a window manager and other programs see of the tests' windows, and
 * drives the desktop around them. The window queries fetch a property over Qt's own connection,
 * split it into 32-bit words and, where needed, turn those into atom names; off X11 they give an
 * empty value, zero or false. The foreign window opens a second connection, so its window counts
 * as another program's. The window manager object starts openbox as a child process and sets one
 * shared flag, on which the tests and the foreign window decide whether to wait for a manager's
 * answer.
 */
#include "X11Windows.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QList>
#include <QProcess>
#include <QRect>
#include <QSize>
#include <QStandardPaths>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstring>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace quvena::testing {
namespace {

// Qt's connection, owned by Qt and not to be closed here; null when the application runs on
// another platform than X11.
xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// Interns the name, creating the atom if the server does not know it yet, so a property nobody has
// set still gets a valid atom and simply reads as absent. Each call is a round trip to the server.
xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

// The text of a property, or a null string when the window does not have it.
QString property(xcb_window_t window, xcb_atom_t name) {
    // The length counts 32-bit units: at most 16384 bytes are read and a longer value is cut.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    QString text;
    if (reply && reply->type != XCB_ATOM_NONE)
        text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
    free(reply);
    return text;
}

// The raw value of a property: its type and bytes (empty when the window lacks it).
struct RawProperty {
    xcb_atom_t type = XCB_ATOM_NONE;
    QByteArray bytes;
};

RawProperty rawProperty(xcb_window_t window, xcb_atom_t name) {
    xcb_flush(connection());
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    RawProperty raw;
    if (reply && reply->type != XCB_ATOM_NONE) {
        raw.type = reply->type;
        raw.bytes =
            QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    }
    free(reply);
    return raw;
}

// Splits the bytes into 32-bit values in the machine's byte order. A remainder under four bytes is
// dropped: 10 bytes give two values, as 8 + 4 exceeds 10. The copy avoids reading through a
// misaligned pointer.
QList<quint32> words(const RawProperty& raw) {
    QList<quint32> values;
    for (qsizetype at = 0; at + 4 <= raw.bytes.size(); at += 4) {
        quint32 value = 0;
        std::memcpy(&value, raw.bytes.constData() + at, 4);
        values << value;
    }
    return values;
}

QString atomName(xcb_atom_t value) {
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), value), nullptr);
    QString name;
    if (reply)
        name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    free(reply);
    return name;
}

// Names the atoms a property lists, with one round trip per atom. An empty list may mean an absent
// property as well as no X11 or no window.
QStringList atomNames(QWidget* window, const char* property) {
    QStringList names;
    if (!onX11() || !window)
        return names;
    for (const quint32 value : words(rawProperty(xcb_window_t(window->winId()), atom(property))))
        names << atomName(value);
    return names;
}

// The first screen's root, where the window manager publishes its lists. The connection is not
// checked here, so callers make sure of onX11() first.
xcb_window_t rootWindow() {
    return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root;
}

} // namespace

bool onX11() {
    return QGuiApplication::platformName() == QStringLiteral("xcb") && connection();
}

// Falls back to the older WM_NAME only when _NET_WM_NAME is absent; one that is present but empty
// is returned as it is.
QString x11WindowTitle(QWidget* window) {
    if (!onX11() || !window)
        return {};
    xcb_flush(connection());
    const auto id = xcb_window_t(window->winId());
    const QString title = property(id, atom("_NET_WM_NAME"));
    return title.isNull() ? property(id, XCB_ATOM_WM_NAME) : title;
}

// Exposed does not mean that the window manager has finished with the window: tests that need its
// state wait for WM_STATE or the client list afterwards.
bool showAndWaitMapped(QWidget* window) {
    window->show();
    return QTest::qWaitForWindowExposed(window, 5000);
}

} // namespace quvena::testing

namespace quvena::testing {

QStringList x11WindowTypes(QWidget* window) {
    return atomNames(window, "_NET_WM_WINDOW_TYPE");
}

QStringList x11WindowStates(QWidget* window) {
    return atomNames(window, "_NET_WM_STATE");
}

// The presence of the property decides; the window it names is not looked at.
bool x11IsTransient(QWidget* window) {
    return onX11() && window &&
           rawProperty(xcb_window_t(window->winId()), XCB_ATOM_WM_TRANSIENT_FOR).type != XCB_ATOM_NONE;
}

// The first word of WM_STATE is the state, the second an icon window. 0 also stands for a window
// no manager has taken on.
int x11WmState(QWidget* window) {
    if (!onX11() || !window)
        return 0;
    const QList<quint32> state = words(rawProperty(xcb_window_t(window->winId()), atom("WM_STATE")));
    return state.isEmpty() ? 0 : int(state.front());
}

bool x11ListedByWindowManager(QWidget* window) {
    if (!onX11() || !window)
        return false;
    return words(rawProperty(rootWindow(), atom("_NET_CLIENT_LIST"))).contains(quint32(window->winId()));
}

// Viewable means that the window and all its ancestors are mapped, so a window inside an unmapped
// frame counts as hidden.
bool x11IsViewable(QWidget* window) {
    if (!onX11() || !window)
        return false;
    xcb_flush(connection());
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection(), xcb_get_window_attributes(connection(), xcb_window_t(window->winId())), nullptr);
    const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    free(attributes);
    return viewable;
}

// Translates the client area's own corner (0,0) to the root, since a manager may put the window
// inside a frame and its plain position would then be relative to that frame. A failed request
// gives (0,0), the same as a window in the screen's corner.
QPoint x11RootPosition(QWidget* window) {
    if (!onX11() || !window)
        return {};
    xcb_flush(connection());
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        connection(), xcb_translate_coordinates(connection(), xcb_window_t(window->winId()), rootWindow(), 0, 0),
        nullptr);
    const QPoint place = reply ? QPoint(reply->dst_x, reply->dst_y) : QPoint();
    free(reply);
    return place;
}

X11MotifHints x11MotifHints(QWidget* window) {
    X11MotifHints hints;
    if (!onX11() || !window)
        return hints;
    const QList<quint32> value = words(rawProperty(xcb_window_t(window->winId()), atom("_MOTIF_WM_HINTS")));
    if (value.size() >= 3) {
        hints.flags = value[0];
        hints.functions = value[1];
        hints.decorations = value[2];
    }
    return hints;
}

namespace {
// WM_NORMAL_HINTS: flags, then x, y, width, height (obsolete), then the minimum and the maximum
// size, each given where its flag is set.
constexpr quint32 kMinimumSizeGiven = 1 << 4;
constexpr quint32 kMaximumSizeGiven = 1 << 5;

// Index 0 holds the flags and 1 to 4 the obsolete fields, so the minimum size is at 5 and 6 and
// the maximum at 7 and 8. With at = 7 the value needs at least 9 words; a shorter one, or an unset
// flag, gives an invalid QSize.
QSize normalHintsSize(QWidget* window, quint32 flag, int at) {
    if (!onX11() || !window)
        return {};
    const QList<quint32> value = words(rawProperty(xcb_window_t(window->winId()), XCB_ATOM_WM_NORMAL_HINTS));
    if (value.size() < at + 2 || !(value[0] & flag))
        return {};
    return QSize(int(value[at]), int(value[at + 1]));
}
} // namespace

QSize x11MinimumSize(QWidget* window) {
    return normalHintsSize(window, kMinimumSizeGiven, 5);
}

QSize x11MaximumSize(QWidget* window) {
    return normalHintsSize(window, kMaximumSizeGiven, 7);
}

QStringList x11AllowedActions(QWidget* window) {
    return atomNames(window, "_NET_WM_ALLOWED_ACTIONS");
}

// Asks as a taskbar would: the message goes to the root window, with the event masks that deliver
// it to the window manager, and names the window it concerns. One message carries both directions.
// It returns without waiting for any effect.
void x11RequestMaximize(QWidget* window) {
    if (!onX11() || !window)
        return;
    constexpr quint32 kAdd = 1;
    constexpr quint32 kFromApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = xcb_window_t(window->winId());
    message.type = atom("_NET_WM_STATE");
    message.data.data32[0] = kAdd;
    message.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    message.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    message.data.data32[3] = kFromApplication;
    xcb_send_event(connection(), 0, rootWindow(),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection());
}

quint32 x11ActiveWindow() {
    if (!onX11())
        return 0;
    const QList<quint32> active = words(rawProperty(rootWindow(), atom("_NET_ACTIVE_WINDOW")));
    return active.isEmpty() ? 0 : active.front();
}

// Bottom to top, as the window manager publishes it.
QList<quint32> x11StackingOrder() {
    if (!onX11())
        return {};
    return words(rawProperty(rootWindow(), atom("_NET_CLIENT_LIST_STACKING")));
}

// A higher index is nearer the front: in a stack of 7, 9, 4 window 4 is above 7. If either window
// is not listed the answer is false both ways round, so false does not prove the reverse order.
bool x11StackedAbove(quint32 window, quint32 other) {
    const QList<quint32> stack = x11StackingOrder();
    const qsizetype at = stack.indexOf(window);
    const qsizetype otherAt = stack.indexOf(other);
    return at >= 0 && otherAt >= 0 && at > otherAt;
}

ForeignWindow::ForeignWindow(const QString& title, const QRect& geometry) {
    if (!onX11())
        return;
    // Connects to the display named by DISPLAY, which main() sets to the private server.
    m_connection = xcb_connect(nullptr, nullptr);
    // A failed connection is still an object to be released, which the destructor does.
    if (xcb_connection_has_error(m_connection))
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data;
    m_window = xcb_generate_id(m_connection);
    const uint32_t background = screen->white_pixel;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, screen->root, int16_t(geometry.x()),
                      int16_t(geometry.y()), uint16_t(geometry.width()), uint16_t(geometry.height()), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_BACK_PIXEL, &background);
    const QByteArray name = title.toUtf8();
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(name.size()), name.constData());
    // The window exists on the server from here on, still unmapped, so that its id can be used
    // over other connections.
    xcb_flush(m_connection);
}

// The server destroys the window when its connection closes.
ForeignWindow::~ForeignWindow() {
    if (m_connection)
        xcb_disconnect(m_connection);
}

// With a manager it returns once the manager lists the window, up to five seconds; without one it
// returns as soon as the request is sent.
bool ForeignWindow::show() {
    if (!m_connection || !m_window)
        return false;
    xcb_map_window(m_connection, m_window);
    xcb_flush(m_connection);
    if (!WindowManager::isRunning())
        return true;
    return QTest::qWaitFor(
        [&] { return words(rawProperty(rootWindow(), atom("_NET_CLIENT_LIST"))).contains(m_window); }, 5000);
}

// The position is relative to the window, but the click lands on whatever is in front at that
// spot, so callers pick a point that nothing covers. False when xdotool is missing or fails.
bool x11ClickAsUser(quint32 window, const QPoint& at) {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (!onX11() || xdotool.isEmpty())
        return false;
    QProcess click;
    click.start(xdotool,
                {QStringLiteral("mousemove"), QStringLiteral("--window"), QString::number(window),
                 QString::number(at.x()), QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")});
    return click.waitForFinished(10000) && click.exitStatus() == QProcess::NormalExit && click.exitCode() == 0;
}

namespace {
bool g_managerRunning = false;

// Maps a small probe window until the window manager takes one (gives it WM_STATE), each probe
// given a second; false after ten seconds.
bool managesANewWindow() {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        // A fresh window each round, since one mapped too early may never be taken on.
        const xcb_window_t probe = xcb_generate_id(connection());
        xcb_create_window(connection(), XCB_COPY_FROM_PARENT, probe, rootWindow(), 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
        xcb_map_window(connection(), probe);
        const bool managed =
            QTest::qWaitFor([&] { return rawProperty(probe, atom("WM_STATE")).type != XCB_ATOM_NONE; }, 1000);
        xcb_destroy_window(connection(), probe);
        xcb_flush(connection());
        if (managed)
            return true;
    }
    return false;
}
} // namespace

bool WindowManager::isRunning() {
    return g_managerRunning;
}

WindowManager::WindowManager() {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (!onX11() || openbox.isEmpty())
        return;
    // The child only replaces itself with openbox or leaves through _exit, which keeps it from
    // running the parent's exit handlers. A failed exec shows up in the parent as a manager that
    // never answers.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(openbox.toLocal8Bit().constData(), "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid < 0)
        return;
    m_pid = pid;
    // Up once it names its check window on the root and manages a window mapped after that: a
    // window mapped while openbox is still starting can stay unmapped for good.
    if (!QTest::qWaitFor(
            [] { return rawProperty(rootWindow(), atom("_NET_SUPPORTING_WM_CHECK")).type != XCB_ATOM_NONE; }, 10000) ||
        !managesANewWindow()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        // Already reaped: zero keeps the destructor from signalling this process id again.
        m_pid = 0;
    }
    g_managerRunning = m_pid > 0;
}

// Needs Qt's connection, so the object must go before the QApplication, as the scope in main()
// ensures.
WindowManager::~WindowManager() {
    if (m_pid <= 0)
        return;
    g_managerRunning = false;
    ::kill(pid_t(m_pid), SIGTERM);
    ::waitpid(pid_t(m_pid), nullptr, 0);
    // The check window goes with it; the next manager names its own.
    xcb_delete_property(connection(), rootWindow(), atom("_NET_SUPPORTING_WM_CHECK"));
    // A check property left on the root would end the next manager's first wait at once.
    xcb_flush(connection());
}

} // namespace quvena::testing
