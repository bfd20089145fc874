#include "pack/PackFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quvena::pack {
namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// A folder only this user can enter, beside the target; empty (with the reason) on failure.
QString makePrivateFolder(const QString& target, QString* reason) {
    QByteArray pattern = QFile::encodeName(QFileInfo(target).absolutePath() + QStringLiteral("/.quvena-pack-XXXXXX"));
    if (!::mkdtemp(pattern.data())) {
        *reason = systemError(errno);
        return {};
    }
    return QFile::decodeName(pattern);
}

bool isEmptyFolder(const QString& path) {
    return QDir(path).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

PackFolder::PackFolder(const QString& target, bool replace)
    : m_target(QFileInfo(target).absoluteFilePath()), m_replace(replace) {
    m_folder = makePrivateFolder(m_target, &m_error);
}

PackFolder::~PackFolder() {
    if (!m_folder.isEmpty())
        QDir(m_folder).removeRecursively();
}

bool PackFolder::checkTarget(const QString& target, bool replace, QString* reason) {
    const QFileInfo info(target);
    if (!info.absoluteDir().exists()) {
        *reason = QStringLiteral("输出文件夹的上级文件夹不存在：%1").arg(info.absolutePath());
        return false;
    }
    if (info.isSymLink()) {
        *reason = QStringLiteral("输出路径是一个符号链接：%1").arg(target);
        return false;
    }
    if (info.exists() && !info.isDir()) {
        *reason = QStringLiteral("输出路径是一个文件，不是文件夹：%1").arg(target);
        return false;
    }
    if (info.exists() && !replace && !isEmptyFolder(info.absoluteFilePath())) {
        *reason = QStringLiteral("输出文件夹已存在且不是空的：%1（使用 --force 替换整个文件夹）").arg(target);
        return false;
    }
    QString why;
    const QString probe = makePrivateFolder(info.absoluteFilePath(), &why);
    if (probe.isEmpty()) {
        *reason = QStringLiteral("无法在 %1 中新建文件夹（%2）").arg(info.absolutePath(), why);
        return false;
    }
    QDir().rmdir(probe);
    return true;
}

bool PackFolder::commit(QString* reason) {
    if (m_folder.isEmpty()) {
        *reason = QStringLiteral("无法新建临时文件夹（%1）").arg(m_error);
        return false;
    }
    const QByteArray from = QFile::encodeName(m_folder);
    const QByteArray to = QFile::encodeName(m_target);
    struct stat existing {};
    const bool exists = ::lstat(to.constData(), &existing) == 0;
    if (exists && !S_ISDIR(existing.st_mode)) {
        *reason = QStringLiteral("输出路径已被一个文件占用");
        return false;
    }
    if (exists && !m_replace && !isEmptyFolder(m_target)) {
        *reason = QStringLiteral("输出文件夹已存在且不是空的（使用 --force 替换）");
        return false;
    }
    // The folder gets what a new folder of the caller gets, or what the replaced one had.
    mode_t mode = 0;
    if (exists) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0777 & ~mask;
    }
    ::chmod(from.constData(), mode);
    // The office may store with a stricter umask than the caller's (a headless office of our own
    // runs with 077): each file gets what the caller's umask gives a new file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    for (const QString& name : QDir(m_folder).entryList(QDir::Files | QDir::Hidden))
        ::chmod(QFile::encodeName(QDir(m_folder).filePath(name)).constData(), 0666 & ~mask);
    if (!exists) {
        // Never over a folder that appeared meanwhile.
        if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) != 0) {
            *reason = systemError(errno);
            return false;
        }
        m_folder.clear();
        return true;
    }
    // The new folder and the old one swap places in one step; the old one, now at the private
    // path, goes with this object.
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE) != 0) {
        *reason = systemError(errno);
        return false;
    }
    return true;
}

} // namespace quvena::pack
