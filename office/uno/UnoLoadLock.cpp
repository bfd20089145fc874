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

UnoLoadLock::UnoLoadLock(const QString& pipeName, int boundMs) {
    const QString path = loadLockPath(pipeName);
    if (path.isEmpty())
        return;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
        return;
    QElapsedTimer clock;
    clock.start();
    for (int pauseMs = 2;; pauseMs = std::min(pauseMs * 2, 50)) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
            m_fd = fd;
            return;
        }
        if ((errno != EWOULDBLOCK && errno != EINTR) || clock.elapsed() >= boundMs)
            break;
        QThread::msleep(pauseMs);
    }
    ::close(fd);
}

UnoLoadLock::~UnoLoadLock() {
    if (m_fd >= 0)
        ::close(m_fd); // lets the lock go
}

} // namespace quvena::office::lo
