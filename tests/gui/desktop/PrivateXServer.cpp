/*
 * Runs Xvfb as a child process and learns its display number through a pipe. start() forks, the
 * child turns into Xvfb, and the parent reads from the pipe up to a newline. On success m_pid
 * keeps the child for the destructor to end and reap; on failure m_error tells why and m_display
 * stays empty.
 */
#include "PrivateXServer.h"

#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quvena::testing {

namespace {
const char* const kXvfb = "/usr/bin/Xvfb";
}

PrivateXServer::~PrivateXServer() {
    // Zero after a start that was given up, -1 after a failed fork: kill() with either would
    // signal many processes instead of one.
    if (m_pid <= 0)
        return;
    ::kill(m_pid, SIGTERM);
    int status = 0;
    ::waitpid(m_pid, &status, 0);
}

// Xvfb picks a free display number itself and writes it to the descriptor -displayfd names.
bool PrivateXServer::start() {
    if (!QFileInfo(QString::fromLatin1(kXvfb)).isExecutable()) {
        m_error = QStringLiteral("no Xvfb at %1").arg(QString::fromLatin1(kXvfb));
        return false;
    }
    int fds[2];
    if (::pipe(fds) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        ::execl(kXvfb, kXvfb, "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (m_pid < 0) {
        ::close(fds[0]);
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    QByteArray number;
    pollfd wait{fds[0], POLLIN, 0};
    while (::poll(&wait, 1, 20000) > 0) {
        char buffer[16];
        const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
        // Zero means the child ended before writing a full line; it arrives only because the
        // parent closed its own copy of the write end.
        if (got <= 0)
            break;
        number.append(buffer, int(got));
        if (number.contains('\n'))
            break;
    }
    ::close(fds[0]);
    number = number.trimmed();
    if (number.isEmpty()) {
        m_error = QStringLiteral("Xvfb did not start");
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = 0;
        return false;
    }
    // "42\n" from the pipe becomes ":42".
    m_display = u':' + QString::fromLatin1(number);
    return true;
}

} // namespace quvena::testing
