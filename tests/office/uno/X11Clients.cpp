/*
 * Queries an X server about other processes' windows with xcb requests that wait for their
 * replies, and watches windows as they appear. X11Display needs a successful open() before it is
 * used; only the client lists and hasWindowManager() accept a closed display. X11ShownWindows owns
 * a second connection, from which a polling thread turns map events into titles that shown()
 * copies out under a mutex. X11WindowManager forks openbox and polls an X11Display until the root
 * window shows that a manager has taken over.
 */
#include "X11Clients.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QStandardPaths>
#include <QThread>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <utility>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace quvena::testing {
namespace {

// The type stays XCB_ATOM_NONE when the property is missing or the request failed, which tells
// that case from a property that exists but is empty.
struct RawProperty {
    xcb_atom_t type = XCB_ATOM_NONE;
    QByteArray bytes;
};

// The length counts 32-bit units, so at most 16384 bytes come back and a longer value is cut. The
// error is dropped: a window destroyed in the meantime gives a null reply and so an empty
// RawProperty.
RawProperty rawProperty(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    RawProperty raw;
    if (reply && reply->type != XCB_ATOM_NONE) {
        raw.type = reply->type;
        raw.bytes =
            QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), xcb_get_property_value_length(reply));
    }
    // The caller owns an xcb reply. QByteArray has copied the value by now, and free() accepts
    // null.
    std::free(reply);
    return raw;
}

// Splits the value into the four-byte items of a format 32 property; ten bytes give two values and
// the last two bytes are ignored.
std::vector<std::uint32_t> words(const RawProperty& raw) {
    std::vector<std::uint32_t> values;
    for (qsizetype at = 0; at + 4 <= raw.bytes.size(); at += 4) {
        std::uint32_t value = 0;
        std::memcpy(&value, raw.bytes.constData() + at, 4);
        values.push_back(value);
    }
    return values;
}

QString atomName(xcb_connection_t* connection, xcb_atom_t value) {
    xcb_get_atom_name_reply_t* reply =
        xcb_get_atom_name_reply(connection, xcb_get_atom_name(connection, value), nullptr);
    QString name;
    if (reply)
        name = QString::fromLatin1(xcb_get_atom_name_name(reply), xcb_get_atom_name_name_length(reply));
    std::free(reply);
    return name;
}

} // namespace

X11Display::~X11Display() {
    if (m_connection)
        xcb_disconnect(m_connection);
}

bool X11Display::open() {
    if (m_connection)
        return true;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    // xcb_connect returns an object even when it fails, and that object has to be disconnected as
    // well to free it.
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return false;
    }
    m_connection = connection;
    return true;
}

// The server creates a name it does not know yet, so XCB_ATOM_NONE means that the request failed.
// Each call costs a round trip.
std::uint32_t X11Display::atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

std::uint32_t X11Display::root() {
    return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

// The answers come from separate requests, not from one snapshot: a window that closes halfway
// keeps the default values for the rest.
X11Client X11Display::client(std::uint32_t window) {
    X11Client client;
    client.window = window;
    const RawProperty name = rawProperty(m_connection, window, atom("_NET_WM_NAME"));
    client.title = QString::fromUtf8(
        name.type != XCB_ATOM_NONE ? name.bytes : rawProperty(m_connection, window, XCB_ATOM_WM_NAME).bytes);
    const auto pid = words(rawProperty(m_connection, window, atom("_NET_WM_PID")));
    client.pid = pid.empty() ? 0 : long(pid.front());
    const auto state = words(rawProperty(m_connection, window, atom("WM_STATE")));
    client.wmState = state.empty() ? 0 : int(state.front());
    for (const std::uint32_t value : words(rawProperty(m_connection, window, atom("_NET_WM_STATE"))))
        client.netStates << atomName(m_connection, value);
    // The position in this reply is relative to the parent, which is the frame for a framed
    // window, so only the size is used. Translating the window's own 0,0 gives the place on the
    // root: 4,24 inside a borderless frame at 100,100 becomes 104,124.
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    xcb_translate_coordinates_reply_t* place = xcb_translate_coordinates_reply(
        m_connection, xcb_translate_coordinates(m_connection, window, root(), 0, 0), nullptr);
    if (geometry) {
        client.width = geometry->width;
        client.height = geometry->height;
    }
    if (place) {
        client.x = place->dst_x;
        client.y = place->dst_y;
    }
    std::free(geometry);
    std::free(place);
    return client;
}

std::vector<X11Client> X11Display::clientsInStackingOrder() {
    std::vector<X11Client> clients;
    if (!m_connection)
        return clients;
    for (const std::uint32_t window : words(rawProperty(m_connection, root(), atom("_NET_CLIENT_LIST_STACKING"))))
        clients.push_back(client(window));
    return clients;
}

// A window without _NET_WM_PID carries pid 0 and so matches no real process.
std::vector<X11Client> X11Display::clientsOf(long pid) {
    std::vector<X11Client> clients;
    for (const X11Client& each : clientsInStackingOrder())
        if (each.pid == pid)
            clients.push_back(each);
    return clients;
}

std::uint32_t X11Display::activeWindow() {
    const auto active = words(rawProperty(m_connection, root(), atom("_NET_ACTIVE_WINDOW")));
    return active.empty() ? 0 : active.front();
}

bool X11Display::hasWindowManager() {
    return m_connection && rawProperty(m_connection, root(), atom("_NET_SUPPORTING_WM_CHECK")).type != XCB_ATOM_NONE;
}

// This is a request to the window manager, which answers in its own time; read netStates again to
// see the outcome.
void X11Display::maximize(std::uint32_t window) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("_NET_WM_STATE");
    event.data.data32[0] = 1; // add
    event.data.data32[1] = atom("_NET_WM_STATE_MAXIMIZED_VERT");
    event.data.data32[2] = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
    event.data.data32[3] = 2; // as a pager or the user does
    xcb_send_event(m_connection, 0, root(), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    // No reply is awaited, so without the flush the request could stay in xcb's buffer.
    xcb_flush(m_connection);
}

void X11Display::place(std::uint32_t window, int x, int y, int width, int height) {
    // The values must follow the order of the mask bits: x, y, width, height. A negative x or y
    // keeps its bits in the cast and the server reads it as signed.
    const std::uint32_t values[] = {std::uint32_t(x), std::uint32_t(y), std::uint32_t(width), std::uint32_t(height)};
    xcb_configure_window(m_connection, window,
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                         values);
    xcb_flush(m_connection);
}

X11ShownWindows::X11ShownWindows() {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const char* const netName = "_NET_WM_NAME";
    if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(netName)), netName), nullptr)) {
        m_netName = reply->atom;
        std::free(reply);
    }
    // Any number of clients may listen to the root's children; only the window manager redirects them.
    const std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // A server that refuses it would report nothing: then there is no watching (watching() is false).
    if (xcb_generic_error_t* refused = xcb_request_check(
            m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &mask))) {
        std::free(refused);
        xcb_disconnect(m_connection);
        m_connection = nullptr;
        return;
    }
    // The thread starts last because watch() and note() read the connection, the root and the atom
    // without a lock.
    m_thread = std::thread([this] { watch(); });
}

X11ShownWindows::~X11ShownWindows() {
    if (!m_connection)
        return;
    // The thread uses the connection until it ends, so it is stopped and joined before the
    // disconnect.
    m_stop = true;
    m_thread.join();
    xcb_disconnect(m_connection);
}

// A window the window manager frames shows when its frame maps (the client itself maps inside
// the frame, which the root does not hear of); the client is known from its reparenting.
void X11ShownWindows::watch() {
    std::uint32_t framedClient = 0;
    while (!m_stop) {
        // The queue is emptied before the pass is counted; shown() relies on that.
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
            // The top bit marks an event that a client sent itself; it is masked off so that such
            // events are handled alike.
            switch (event->response_type & 0x7f) {
            case XCB_REPARENT_NOTIFY: {
                const auto* reparented = reinterpret_cast<const xcb_reparent_notify_event_t*>(event);
                if (reparented->event == m_root && reparented->parent != m_root)
                    framedClient = reparented->window;
                break;
            }
            case XCB_MAP_NOTIFY: {
                const auto* mapped = reinterpret_cast<const xcb_map_notify_event_t*>(event);
                // The exchange uses up the remembered client, so a menu that maps next is noted
                // under its own id.
                if (mapped->event == m_root)
                    note(framedClient != 0 ? std::exchange(framedClient, 0u) : mapped->window);
                break;
            }
            default:
                break;
            }
            std::free(event);
        }
        ++m_passes;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Runs on the watch thread. The titles are fetched before the lock is taken, so a slow server does
// not hold the mutex.
void X11ShownWindows::note(std::uint32_t window) {
    QString title = QString::fromUtf8(rawProperty(m_connection, window, m_netName).bytes);
    if (title.isEmpty())
        title = QString::fromUtf8(rawProperty(m_connection, window, XCB_ATOM_WM_NAME).bytes);
    if (title.isEmpty())
        title = QStringLiteral("window 0x%1").arg(window, 0, 16);
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_shown << title;
}

QStringList X11ShownWindows::shown() {
    if (!m_connection)
        return {};
    // The reply comes after every event the server sent before it: two passes of the watch later
    // each of them has been looked at.
    std::free(xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr));
    // The first count may come from a pass that had already polled when the reply arrived; the
    // second belongs to a pass begun afterwards. From 7, the wait ends at 9.
    const unsigned passes = m_passes;
    while (m_passes < passes + 2)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_shown;
}

X11WindowManager::X11WindowManager(X11Display& display) {
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (!display.isOpen() || openbox.isEmpty())
        return;
    const QByteArray program = openbox.toLocal8Bit();
    // The path is converted before the fork, so the child has nothing to do but exec or exit.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(program.constData(), "openbox", "--sm-disable", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    if (pid < 0)
        return;
    m_pid = pid;
    QElapsedTimer waited;
    waited.start();
    // A successful fork does not mean that openbox manages windows yet, so its mark on the root is
    // polled for up to ten seconds.
    while (!display.hasWindowManager() && waited.elapsed() < 10000)
        QThread::msleep(50);
    if (!display.hasWindowManager()) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        // The child is already reaped; 0 keeps the destructor from signalling a pid that may
        // belong to another process by then.
        m_pid = 0;
    }
}

X11WindowManager::~X11WindowManager() {
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    ::waitpid(m_pid, nullptr, 0);
}

} // namespace quvena::testing
