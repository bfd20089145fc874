#include "office/uno/UnoLoadLock.h"

#include "office/uno/UnoPipeName.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quvena::office::lo {

QString loadLockPath(const QString& pipeName) {
    const QString nameFile = officePipeNameFile();
    if (nameFile.isEmpty() || pipeName.isEmpty())
        return {};
    // The name as a file name of its own: no separator or other byte outside letters, digits, "-",
    // ".", "_" and "~" stays as it is.
    const QString safeName = QString::fromLatin1(pipeName.toUtf8().toPercentEncoding());
    return QDir(QFileInfo(nameFile).path()).filePath(QStringLiteral("load-%1.lock").arg(safeName));
}

namespace {

// Whether the open file is the one at the path still (a holder that was done removed it).
bool isStillThere(int fd, const QByteArray& path) {
    struct stat open {
    }, named{};
    return ::fstat(fd, &open) == 0 && ::lstat(path.constData(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

} // namespace

// The holder removes the file as it lets the lock go, so no file stays behind for each office;
// a process that was waiting on the removed file then finds itself holding a lock nobody else
// can see and tries the path again.
UnoLoadLock::UnoLoadLock(const QString& pipeName, int boundMs) {
    const QString path = loadLockPath(pipeName);
    if (path.isEmpty())
        return;
    m_path = QFile::encodeName(path);
    QElapsedTimer clock;
    clock.start();
    int pauseMs = 2;
    for (;;) {
        const int fd = ::open(m_path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            if (isStillThere(fd, m_path)) {
                m_fd = fd;
                return;
            }
            ::close(fd);
            continue;
        }
        const bool busy = errno == EWOULDBLOCK || errno == EINTR;
        ::close(fd);
        if (!busy || clock.elapsed() >= boundMs)
            return;
        QThread::msleep(pauseMs);
        pauseMs = std::min(pauseMs * 2, 50);
    }
}

UnoLoadLock::~UnoLoadLock() {
    if (m_fd < 0)
        return;
    ::unlink(m_path.constData());
    ::close(m_fd); // lets the lock go
}

} // namespace quvena::office::lo
