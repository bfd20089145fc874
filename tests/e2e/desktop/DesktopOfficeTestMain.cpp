// The tests run on an X server of their own with openbox; where either cannot be started they
// are skipped.
#include "DesktopOffice.h"
#include "PrivateXServer.h"
#include "X11Clients.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

namespace quvena::testing {
X11Display* g_desktopDisplay = nullptr;
bool g_desktopWindowManager = false;
} // namespace quvena::testing

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    quvena::testing::PrivateXServer server;
    quvena::testing::X11Display display;
    if (server.start()) {
        qputenv("DISPLAY", server.display().toLocal8Bit());
        if (display.open())
            quvena::testing::g_desktopDisplay = &display;
    } else {
        std::fprintf(stderr, "desktop office tests skipped: %s\n", qPrintable(server.error()));
    }
    const quvena::testing::X11WindowManager manager(display);
    quvena::testing::g_desktopWindowManager = manager.running();
    return RUN_ALL_TESTS();
}
