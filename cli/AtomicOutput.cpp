#include "cli/AtomicOutput.h"

#include "office/ProcessMark.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace quvena::cli {
namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

const QString kFolderPrefix = QStringLiteral(".quvena-");

// A folder only this user can enter, beside the final file, named after this process (a later
// call removes it should this one be killed before it could); empty (with the reason) on failure.
QString makePrivateFolder(const QString& besidePath, QString* reason) {
    QByteArray pattern = QFile::encodeName(QFileInfo(besidePath).absolutePath() + u'/' + kFolderPrefix +
                                           office::currentProcessMark() + QStringLiteral("-XXXXXX"));
    if (!::mkdtemp(pattern.data())) {
        *reason = systemError(errno);
        return {};
    }
    return QFile::decodeName(pattern);
}

} // namespace

AtomicOutput::AtomicOutput(const QString& finalPath, bool overwrite)
    : m_finalPath(QFileInfo(finalPath).absoluteFilePath()), m_overwrite(overwrite) {
    office::removeFoldersOfEndedProcesses(QFileInfo(m_finalPath).absolutePath(), kFolderPrefix);
    m_folder = makePrivateFolder(m_finalPath, &m_folderError);
    if (!m_folder.isEmpty())
        m_temporaryPath = QDir(m_folder).filePath(QFileInfo(m_finalPath).fileName());
}

AtomicOutput::~AtomicOutput() {
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

bool AtomicOutput::checkTarget(const QString& finalPath, bool overwrite, QString* reason) {
    const QFileInfo target(finalPath);
    if (target.isSymLink() && !target.exists() && !overwrite) {
        *reason =
            QStringLiteral("输出路径是一个指向不存在文件的符号链接：%1（使用 --force 替换该链接）").arg(finalPath);
        return false;
    }
    QString why;
    const QString probe = makePrivateFolder(target.absoluteFilePath(), &why);
    if (probe.isEmpty()) {
        *reason = QStringLiteral("无法在输出文件夹中写入文件：%1（%2）").arg(target.absolutePath(), why);
        return false;
    }
    QDir().rmdir(probe);
    return true;
}

bool AtomicOutput::commit(QString* reason) {
    if (m_folder.isEmpty()) {
        *reason = QStringLiteral("无法在输出文件夹中写入文件（%1）").arg(m_folderError);
        return false;
    }
    const QByteArray from = QFile::encodeName(m_temporaryPath);
    const QByteArray to = QFile::encodeName(m_finalPath);
    if (!QFileInfo::exists(m_temporaryPath)) {
        *reason = QStringLiteral("办公软件没有写出文件");
        return false;
    }
    struct stat replaced {};
    if (m_overwrite && ::lstat(to.constData(), &replaced) == 0 && S_ISREG(replaced.st_mode)) {
        // The file replaced keeps what it was: its mode, and its owner where this user may say.
        ::chmod(from.constData(), replaced.st_mode & 07777);
        if (replaced.st_uid != ::geteuid() || replaced.st_gid != ::getegid())
            if (::chown(from.constData(), replaced.st_uid, replaced.st_gid) == 0)
                ::chmod(from.constData(), replaced.st_mode & 07777); // chown may clear set-id bits
    } else {
        // The office may run with a stricter umask than the caller (a headless office of our own
        // is started with 077); a new file gets the permissions the caller's umask gives it.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(from.constData(), 0666 & ~mask);
    }
    if (m_overwrite) {
        // rename() replaces an existing file in one step.
        if (std::rename(from.constData(), to.constData()) != 0) {
            *reason = systemError(errno);
            return false;
        }
    } else {
        // link() refuses an existing name, so nothing that exists is ever replaced.
        if (::link(from.constData(), to.constData()) != 0) {
            const int error = errno;
            // A file system without hard links: check, then rename (a small window remains).
            if ((error == EPERM || error == ENOTSUP || error == EOPNOTSUPP) && !QFileInfo::exists(m_finalPath) &&
                !QFileInfo(m_finalPath).isSymLink() && std::rename(from.constData(), to.constData()) == 0)
                return true;
            *reason = error == EEXIST ? QStringLiteral("文件已存在（使用 --force 覆盖）") : systemError(error);
            return false;
        }
    }
    return true;
}

} // namespace quvena::cli
