#include "PrivateXServer.h"
#include "X11Windows.h"

#include "app/ApplicationSetup.h"

#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

// The desktop tests run on an X server of their own; where none can be started they are
// skipped (offscreen, so that the binary still runs).
int main(int argc, char** argv) {
    quvena::testing::PrivateXServer server;
    if (server.start()) {
        qputenv("DISPLAY", server.display().toLocal8Bit());
        qputenv("QT_QPA_PLATFORM", "xcb");
    } else {
        std::fprintf(stderr, "desktop tests skipped: %s\n", qPrintable(server.error()));
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // Tooltips and the single-instance socket must not depend on the caller's desktop.
    qunsetenv("SESSION_MANAGER");
    QTemporaryDir settings;
    qputenv("QUVENA_SETTINGS", settings.filePath(QStringLiteral("quvena.ini")).toLocal8Bit());
    int status = 0;
    {
        QApplication application(argc, argv);
        quvena::app::setUpApplication();
        // The windows are seen as on a desktop: with a window manager where one is installed.
        const quvena::testing::WindowManager manager;
        ::testing::InitGoogleTest(&argc, argv);
        status = RUN_ALL_TESTS();
    }
    return status;
}
