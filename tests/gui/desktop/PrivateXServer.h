#pragma once

#include <QString>

#include <sys/types.h>

// An X server of the test's own (Xvfb on the first free display), so that the desktop tests see
// what a window manager reads from the program's windows. Stopped when the object goes.
namespace quvena::testing {

class PrivateXServer {
public:
    PrivateXServer() = default;
    PrivateXServer(const PrivateXServer&) = delete;
    PrivateXServer& operator=(const PrivateXServer&) = delete;
    ~PrivateXServer();

    // Starts Xvfb with a 1600x1000 screen and returns whether it runs; why not, in error().
    bool start();
    // ":N", empty until started.
    QString display() const { return m_display; }
    QString error() const { return m_error; }

private:
    pid_t m_pid = 0;
    QString m_display;
    QString m_error;
};

} // namespace quvena::testing
