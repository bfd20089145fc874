#include "app/DesktopDisplay.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#if __has_include(<xcb/xcb.h>)
#include <xcb/xcb.h>
#define QUVENA_HAVE_XCB 1
#endif

#include <cstdio>

namespace quvena::app {
namespace {

bool xDisplayReachable() {
#ifdef QUVENA_HAVE_XCB
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool reachable = !xcb_connection_has_error(connection);
    xcb_disconnect(connection);
    return reachable;
#else
    return !qEnvironmentVariableIsEmpty("DISPLAY");
#endif
}

} // namespace

bool desktopDisplayReachable() {
    // QT_QPA_PLATFORM names the platform, or a list of them to try in turn; without it Qt tries
    // Wayland in a Wayland session, then X11.
    const QByteArray platforms = qgetenv("QT_QPA_PLATFORM");
    const bool mayUseX = platforms.isEmpty() || platforms.contains("xcb");
    const bool mayUseWayland = platforms.isEmpty() || platforms.contains("wayland");
    if (!mayUseX && !mayUseWayland)
        return true; // offscreen, vnc, …: Qt opens those without a desktop
    if (mayUseWayland && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return true;
    return mayUseX && xDisplayReachable();
}

void reportNoDesktopDisplay() {
    const QString text = QCoreApplication::translate(
        "quvena::app::DesktopDisplay", "Quvena验资系统：无法连接图形桌面（没有可用的显示器，DISPLAY 或 WAYLAND_DISPLAY "
                                       "未设置或无法连接），工具窗口无法打开。\n"
                                       "请在图形桌面中启动；在没有桌面的终端中可使用命令行，见 quvena --help。\n");
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stderr);
}

} // namespace quvena::app
