/*
 * Overwrites an X11 window's title properties with empty text, first at the call and then at each
 * show or title change for as long as the window's Qt title is empty. The repeats come from an
 * event filter that the window owns. On another platform, or in a build without XCB, the call does
 * nothing.
 */
#include "app/NativeWindowTitle.h"
#include "app/X11Atoms.h"

#include <QEvent>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>

#include <cstring>

namespace quvena::app {
namespace {

#ifdef QUVENA_HAVE_XCB
void clearTitleProperties(QWidget* window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection())
        return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
    // Window managers prefer the _NET names and fall back to WM_NAME, so both kinds are emptied.
    for (const char* name : {"_NET_WM_NAME", "_NET_WM_VISIBLE_NAME"})
        if (const xcb_atom_t atom = internAtom(connection, name); atom != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
            xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom, utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    // XCB only queues requests; the flush sends them now.
    xcb_flush(connection);
}

// Qt writes the title again whenever the native window is created or shown; clear it after.
class EmptyTitleKeeper : public QObject {
public:
    explicit EmptyTitleKeeper(QWidget* window) : QObject(window), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window && (event->type() == QEvent::Show || event->type() == QEvent::WindowTitleChange) &&
            m_window->windowTitle().isEmpty())
            clearTitleProperties(m_window);
        // False lets the event go on to the window: the filter only watches.
        return false;
    }

private:
    QWidget* m_window;
};
#endif

} // namespace

void showEmptyNativeTitle(QWidget* window) {
#ifdef QUVENA_HAVE_XCB
    if (!window || QGuiApplication::platformName() != QStringLiteral("xcb"))
        return;
    window->winId();
    clearTitleProperties(window);
    window->installEventFilter(new EmptyTitleKeeper(window));
#else
    (void)window;
#endif
}

} // namespace quvena::app
