#include "office/ProcessMark.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace quvena::office {
namespace {

// The start time of a process in clock ticks since boot (field 22 of /proc/<pid>/stat); empty
// when there is no such process.
QByteArray startTimeOf(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return {};
    const QByteArray line = stat.readAll();
    // The command name (field 2) is in brackets and may hold spaces: count from its end.
    const qsizetype end = line.lastIndexOf(')');
    if (end < 0)
        return {};
    const QList<QByteArray> fields = line.mid(end + 2).split(' ');
    // fields[0] is field 3 (the state): field 22 is fields[19].
    return fields.size() > 19 ? fields[19] : QByteArray();
}

// Whether a process of that id runs: one that has ended and waits for its parent to take its
// exit status (a zombie) runs nothing any more.
bool runs(qint64 pid) {
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    const QByteArray line = stat.readAll();
    const qsizetype end = line.lastIndexOf(')');
    return end < 0 || line.size() < end + 3 || (line[end + 2] != 'Z' && line[end + 2] != 'X');
}

const QRegularExpression& markPattern() {
    static const QRegularExpression pattern(QStringLiteral("^(\\d+)\\.(\\d+)$"));
    return pattern;
}

} // namespace

QString currentProcessMark() {
    return processMark(::getpid());
}

bool processRuns(qint64 pid) {
    return pid > 0 && runs(pid);
}

QString processMark(qint64 pid) {
    const QByteArray started = startTimeOf(pid);
    if (started.isEmpty())
        return {};
    return QStringLiteral("%1.%2").arg(pid).arg(QString::fromLatin1(started));
}

bool processOfMarkRuns(const QString& mark) {
    const QRegularExpressionMatch match = markPattern().match(mark);
    if (!match.hasMatch())
        return true;
    const qint64 pid = match.captured(1).toLongLong();
    if (pid <= 0)
        return true;
    if (!runs(pid))
        return false;
    const QByteArray started = startTimeOf(pid);
    // A process of the same id that started at another moment is another process.
    return started.isEmpty() || started == match.captured(2).toLatin1();
}

bool removeOwnFolder(const QString& path) {
    struct stat status {};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::getuid())
        return false;
    return QDir(path).removeRecursively();
}

int removeFoldersOfEndedProcesses(const QString& folder, const QString& prefix) {
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name :
         dir.entryList({prefix + QStringLiteral("*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString rest = name.mid(prefix.size());
        const qsizetype dash = rest.indexOf(u'-');
        if (dash <= 0)
            continue;
        const QString mark = rest.left(dash);
        if (!markPattern().match(mark).hasMatch() || processOfMarkRuns(mark))
            continue;
        if (removeOwnFolder(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace quvena::office
