#pragma once

#include "PrivateXServer.h"
#include "X11Clients.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace quvena::testing {

// Runs the tests (InitGoogleTest done) on an X server of their own with openbox: display points
// at a connection to it while they run and windowManager says whether openbox came up; where
// either cannot be started they stay null / false (the tests skip on it). afterTests runs once
// the window manager has gone, while the X server still runs (an office shown on it ends first).
inline int runTestsOnOwnDisplay(const char* what, X11Display*& display, bool& windowManager,
                                const std::function<void()>& afterTests = {}) {
    PrivateXServer server;
    X11Display connection;
    if (server.start()) {
        qputenv("DISPLAY", server.display().toLocal8Bit());
        if (connection.open())
            display = &connection;
    } else {
        std::fprintf(stderr, "%s skipped: %s\n", what, qPrintable(server.error()));
    }
    int status = 0;
    {
        const X11WindowManager manager(connection);
        windowManager = manager.running();
        status = RUN_ALL_TESTS();
    }
    if (afterTests)
        afterTests();
    display = nullptr;
    return status;
}

} // namespace quvena::testing
