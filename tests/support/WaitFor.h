#pragma once

#include <QElapsedTimer>
#include <QThread>

#include <functional>

namespace quvena::testing {

// Polls the condition every 50 ms until it holds or the time is up; returns whether it held.
// For what another process (the office, the window manager) does in its own time.
inline bool waitFor(const std::function<bool()>& condition, int milliseconds = 20000) {
    QElapsedTimer waited;
    waited.start();
    while (!condition()) {
        if (waited.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace quvena::testing
