#include "X11Windows.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstring>

namespace quvena::testing {
namespace {

xcb_connection_t* connection() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t atom(const char* name) {
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection(), xcb_intern_atom(connection(), 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return found;
}

// The text of a property, or a null string when the window does not have it.
QString property(xcb_window_t window, xcb_atom_t name) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection(), xcb_get_property(connection(), 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
    QString text;
    if (reply && reply->type != XCB_ATOM_NONE)
        text = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                 xcb_get_property_value_length(reply));
    free(reply);
    return text;
}

} // namespace

bool onX11() {
    return QGuiApplication::platformName() == QStringLiteral("xcb") && connection();
}

QString x11WindowTitle(QWidget* window) {
    if (!onX11() || !window)
        return {};
    xcb_flush(connection());
    const auto id = xcb_window_t(window->winId());
    const QString title = property(id, atom("_NET_WM_NAME"));
    return title.isNull() ? property(id, XCB_ATOM_WM_NAME) : title;
}

bool showAndWaitMapped(QWidget* window) {
    window->show();
    return QTest::qWaitForWindowExposed(window, 5000);
}

} // namespace quvena::testing
