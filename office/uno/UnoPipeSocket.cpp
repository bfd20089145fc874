/*
 * Connects to the Unix socket of an office pipe and sorts the outcome into the states of
 * PipeSocket. connectPipeSocket checks the socket file first, then connects, then checks who
 * listens, and hands over a descriptor only when all three succeed. removeStalePipeSocket probes
 * the same path with a connect of its own and deletes the file only when that is refused. Both
 * build the path with pipeSocketPath, so they speak of the same file for a given name.
 */
#include "office/uno/UnoPipeSocket.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace quvena::office::lo {
namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

PipeSocket untrusted(const QString& reason) {
    PipeSocket result;
    result.state = PipeSocket::State::Untrusted;
    result.reason = reason;
    return result;
}

PipeSocket withState(PipeSocket::State state, const QString& reason = {}) {
    PipeSocket result;
    result.state = state;
    result.reason = reason;
    return result;
}

// The file must be a socket of this user's, reachable by nobody else; a socket of ours with
// group or other bits is narrowed. Returns an empty reason when it may be connected to.
QString checkSocketFile(const QByteArray& path, bool* exists) {
    struct stat status {};
    *exists = true;
    if (::lstat(path.constData(), &status) != 0) {
        *exists = false;
        // A missing file is no refusal: the reason stays empty and exists is false, which the
        // caller turns into NothingListening. Other errors, such as a folder that may not be
        // searched, become a reason.
        return errno == ENOENT ? QString() : systemError(errno);
    }
    if (!S_ISSOCK(status.st_mode))
        return QStringLiteral("%1 is not a socket").arg(QFile::decodeName(path));
    if (status.st_uid != ::getuid())
        return QStringLiteral("%1 belongs to user %2").arg(QFile::decodeName(path)).arg(status.st_uid);
    // 077 covers all bits of group and others: 0700 passes at once, while 0755 leaves 055 and goes
    // on to be narrowed.
    if ((status.st_mode & 077) == 0)
        return {};
    // lstat saw a socket of ours; in a sticky temporary folder nobody else can swap it.
    if (::chmod(path.constData(), 0700) != 0 || ::lstat(path.constData(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
        status.st_uid != ::getuid() || (status.st_mode & 077) != 0)
        return QStringLiteral("%1 is open to other users and cannot be narrowed").arg(QFile::decodeName(path));
    return {};
}

bool fillAddress(const QByteArray& path, sockaddr_un* address) {
    std::memset(address, 0, sizeof *address);
    address->sun_family = AF_UNIX;
    // The comparison is >= to keep one byte for the terminating zero, which the memset above has
    // already put there. With the 108 bytes of Linux, a path of 107 bytes fits and one of 108 is
    // turned down.
    if (size_t(path.size()) >= sizeof address->sun_path)
        return false;
    std::memcpy(address->sun_path, path.constData(), size_t(path.size()));
    return true;
}

} // namespace

// As the office's runtime chooses it: the first writable of /tmp and /var/tmp, never TMPDIR.
QString pipeSocketPath(const QString& pipeName) {
    const char* folder = ::access("/tmp", W_OK) == 0 ? "/tmp" : ::access("/var/tmp", W_OK) == 0 ? "/var/tmp" : "/tmp";
    return QStringLiteral("%1/OSL_PIPE_%2_%3").arg(QLatin1String(folder)).arg(::getuid()).arg(pipeName);
}

PipeSocket connectPipeSocket(const QString& pipeName) {
    const QByteArray path = QFile::encodeName(pipeSocketPath(pipeName));
    sockaddr_un address{};
    if (!fillAddress(path, &address))
        return untrusted(QStringLiteral("the pipe name %1 is too long").arg(pipeName));
    bool exists = false;
    const QString refusal = checkSocketFile(path, &exists);
    if (!refusal.isEmpty())
        return untrusted(refusal);
    if (!exists)
        return withState(PipeSocket::State::NothingListening);

    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return withState(PipeSocket::State::Busy, systemError(errno));
    // Without blocking: a full queue (an office that takes no connections now) is Busy, not a
    // wait without end.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // errno is saved first, since close may overwrite it.
        const int error = errno;
        ::close(fd);
        // ECONNREFUSED means a socket file without a listener; ENOENT means that the file vanished
        // after checkSocketFile saw it.
        if (error == ECONNREFUSED || error == ENOENT)
            return withState(PipeSocket::State::NothingListening);
        if (error == EACCES || error == EPERM)
            return untrusted(systemError(error));
        return withState(PipeSocket::State::Busy, systemError(error));
    }
    // The owner of the file says nothing about the process behind it, so the kernel is asked for
    // the listener's user. The same answer supplies listenerPid.
    ucred peer{};
    socklen_t length = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &length) != 0 || peer.uid != ::getuid()) {
        ::close(fd);
        return untrusted(QStringLiteral("the process on %1 runs as another user").arg(QFile::decodeName(path)));
    }
    // Non-blocking mode was needed for the connect only; the caller gets a descriptor whose reads
    // and writes wait.
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    PipeSocket result;
    result.state = PipeSocket::State::Connected;
    result.fd = fd;
    result.listenerPid = peer.pid;
    return result;
}

bool removeStalePipeSocket(const QString& pipeName) {
    const QByteArray path = QFile::encodeName(pipeSocketPath(pipeName));
    sockaddr_un address{};
    struct stat status {};
    if (!fillAddress(path, &address) || ::lstat(path.constData(), &status) != 0 || !S_ISSOCK(status.st_mode) ||
        status.st_uid != ::getuid())
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return false;
    // errno counts only after a failed connect, hence the order of the two tests. A full queue
    // fails with EAGAIN instead, so the socket of a busy office is kept.
    const bool refused =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 && errno == ECONNREFUSED;
    ::close(fd);
    // A successful connect leaves refused false, and the file of a living office stays.
    return refused && ::unlink(path.constData()) == 0;
}

} // namespace quvena::office::lo
