#include "app/ReturnToFront.h"
#include "app/X11Atoms.h"

#include <QGuiApplication>
#include <QWidget>

#include <cstdlib>
#include <cstring>

namespace quvena::app {
namespace {

#ifdef QUVENA_HAVE_XCB
// The X server's time of now: the time stamp of a property change on the window, seen on a
// connection of our own (Qt's connection reads its events on a thread of its own). Zero
// (CurrentTime) when it cannot be had.
xcb_timestamp_t serverTimeNow(xcb_window_t window) {
    xcb_connection_t* own = xcb_connect(nullptr, nullptr);
    xcb_timestamp_t now = XCB_CURRENT_TIME;
    if (!xcb_connection_has_error(own)) {
        const xcb_atom_t stamp = internAtom(own, "_QUVENA_TIME_STAMP");
        const uint32_t mask = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(own, window, XCB_CW_EVENT_MASK, &mask);
        xcb_change_property(own, XCB_PROP_MODE_APPEND, window, stamp, XCB_ATOM_INTEGER, 32, 0, nullptr);
        xcb_flush(own);
        // The change always reports itself; an error (the window gone) ends the wait as well.
        while (xcb_generic_event_t* event = xcb_wait_for_event(own)) {
            const uint8_t type = event->response_type & ~0x80;
            if (type == XCB_PROPERTY_NOTIFY) {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                if (change->window == window && change->atom == stamp)
                    now = change->time;
            }
            std::free(event);
            if (type == 0 || now != XCB_CURRENT_TIME)
                break;
        }
        xcb_delete_property(own, window, stamp);
        xcb_flush(own);
    }
    xcb_disconnect(own);
    return now;
}

// Tells the window manager that the user's latest input went to the window (_NET_WM_USER_TIME,
// on the window Qt keeps for it where it names one) and asks it to activate the window, as an
// application does (_NET_ACTIVE_WINDOW).
void activateAt(xcb_connection_t* connection, xcb_window_t window, xcb_timestamp_t time) {
    const xcb_atom_t userTime = internAtom(connection, "_NET_WM_USER_TIME");
    const xcb_atom_t userTimeWindow = internAtom(connection, "_NET_WM_USER_TIME_WINDOW");
    xcb_window_t timeWindow = window;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, userTimeWindow, XCB_ATOM_WINDOW, 0, 1), nullptr);
    if (reply && xcb_get_property_value_length(reply) == 4)
        std::memcpy(&timeWindow, xcb_get_property_value(reply), 4);
    std::free(reply);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, timeWindow, userTime, XCB_ATOM_CARDINAL, 32, 1, &time);

    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    constexpr uint32_t kFromApplication = 1;
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = internAtom(connection, "_NET_ACTIVE_WINDOW");
    message.data.data32[0] = kFromApplication;
    message.data.data32[1] = time;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}
#endif

} // namespace

void returnToFront(QWidget* window) {
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
#ifdef QUVENA_HAVE_XCB
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || QGuiApplication::platformName() != QStringLiteral("xcb"))
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_timestamp_t now = serverTimeNow(id);
    if (now != XCB_CURRENT_TIME)
        activateAt(x11->connection(), id, now);
#endif
}

} // namespace quvena::app
