/*
 * Puts a listening Unix socket at the path the office uses for a pipe name and holds it until
 * destruction. Depending on the behaviour, a background thread accepts each connection and closes
 * it at once, or nobody accepts and the constructor's own connections fill the queue. The thread
 * runs until the atomic stop flag is set and counts what it takes.
 */
#include "PipeListener.h"

#include "office/uno/UnoPipeSocket.h"

#include <QFile>

#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quvena::testing {

PipeListener::PipeListener(const QString& pipeName, Behaviour behaviour)
    : m_path(office::lo::pipeSocketPath(pipeName)) {
    const QByteArray path = QFile::encodeName(m_path);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ::unlink(path.constData());
    m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The file mode comes from bind, so the mask keeps other users out from the start; being
    // process-wide, it is restored at once.
    const mode_t mask = ::umask(077);
    const bool bound = ::bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::umask(mask);
    if (!bound || ::listen(m_fd, 0) != 0)
        qFatal("cannot listen on %s", path.constData());
    if (behaviour == Behaviour::TakesNone) {
        // Nobody accepts: a few connections fill the queue, and the next connect would wait.
        for (int& filler : m_fillers) {
            // Non-blocking, so a full queue makes connect fail here instead of hanging the
            // constructor.
            filler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
            if (::connect(filler, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
                break;
        }
        return;
    }
    m_thread = std::thread([this] {
        while (!m_stop) {
            pollfd wanted{m_fd, POLLIN, 0};
            // The 50 ms limit lets the loop see m_stop even when nobody connects.
            if (::poll(&wanted, 1, 50) <= 0)
                continue;
            const int connection = ::accept(m_fd, nullptr, nullptr);
            if (connection >= 0) {
                ++m_taken;
                ::close(connection);
            }
        }
    });
}

PipeListener::~PipeListener() {
    m_stop = true;
    // Joined before m_fd closes, because the thread still polls it; with TakesNone no thread was
    // started.
    if (m_thread.joinable())
        m_thread.join();
    for (const int filler : m_fillers)
        if (filler >= 0)
            ::close(filler);
    ::close(m_fd);
    ::unlink(QFile::encodeName(m_path).constData());
}

} // namespace quvena::testing
