#include "cli/AtomicOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace quvena::cli {

AtomicOutput::AtomicOutput(const QString& finalPath, bool overwrite)
    : m_finalPath(QFileInfo(finalPath).absoluteFilePath()), m_overwrite(overwrite) {
    const QFileInfo target(m_finalPath);
    m_temporaryPath = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part.%3")
            .arg(target.completeBaseName(), QUuid::createUuid().toString(QUuid::Id128).left(12), target.suffix()));
}

AtomicOutput::~AtomicOutput() {
    if (!m_committed)
        QFile::remove(m_temporaryPath);
}

bool AtomicOutput::commit(QString* reason) {
    const QByteArray from = QFile::encodeName(m_temporaryPath);
    const QByteArray to = QFile::encodeName(m_finalPath);
    if (!QFileInfo::exists(m_temporaryPath)) {
        *reason = QStringLiteral("办公软件没有写出文件");
        return false;
    }
    // The office may run with a stricter umask than the caller (a headless office of our own is
    // started with 077); the file gets the permissions the caller's umask gives a new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(from.constData(), 0666 & ~mask);
    if (m_overwrite) {
        // rename() replaces an existing file in one step.
        if (std::rename(from.constData(), to.constData()) != 0) {
            *reason = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
    } else {
        // link() refuses an existing name, so nothing that exists is ever replaced.
        if (::link(from.constData(), to.constData()) != 0) {
            const int error = errno;
            // A file system without hard links: check, then rename (a small window remains).
            if ((error == EPERM || error == ENOTSUP || error == EOPNOTSUPP) && !QFileInfo::exists(m_finalPath) &&
                std::rename(from.constData(), to.constData()) == 0) {
                m_committed = true;
                return true;
            }
            errno = error;
            *reason = errno == EEXIST ? QStringLiteral("文件已存在（使用 --force 覆盖）")
                                      : QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        ::unlink(from.constData());
    }
    m_committed = true;
    return true;
}

} // namespace quvena::cli
