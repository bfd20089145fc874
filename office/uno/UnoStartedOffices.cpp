#include "office/uno/UnoStartedOffices.h"

#include "office/ProcessMark.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

namespace quvena::office::lo {
namespace {

QStringList notedOffices(const QString& file) {
    struct stat status {};
    if (file.isEmpty() || ::lstat(QFile::encodeName(file).constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::getuid())
        return {};
    QFile noted(file);
    if (!noted.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression mark(QStringLiteral("^\\d+\\.\\d+$"));
    QStringList marks;
    for (const QByteArray& line : noted.readAll().split('\n'))
        if (const QString text = QString::fromLatin1(line.trimmed()); mark.match(text).hasMatch())
            marks << text;
    return marks;
}

void writeNotes(const QString& file, const QStringList& marks) {
    QSaveFile noted(file);
    if (!noted.open(QIODevice::WriteOnly))
        return;
    noted.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    noted.write(marks.isEmpty() ? QByteArray() : (marks.join(u'\n') + u'\n').toLatin1());
    noted.commit();
}

// Whether an office runs as that process.
bool officeRuns(qint64 pid) {
    if (!processRuns(pid))
        return false;
    QFile name(QStringLiteral("/proc/%1/comm").arg(pid));
    return !name.open(QIODevice::ReadOnly) || name.readAll().trimmed() == "soffice.bin";
}

// Whether the temporary folder of that name can only be one of an office that has ended, the one
// of process pid among them: "lu", the office's id, then letters and digits of its own. Where
// those begin with digits, the name might also be that of an office of another id: only where no
// office of such an id runs is it a leftover.
bool leftOverBy(const QString& name, const QString& pid) {
    static const QRegularExpression form(QStringLiteral("^lu([0-9]+)[0-9a-z]*\\.tmp$"));
    const QRegularExpressionMatch match = form.match(name);
    if (!match.hasMatch() || !match.captured(1).startsWith(pid))
        return false;
    const QString digits = match.captured(1);
    for (qsizetype length = 1; length <= digits.size(); ++length)
        if (length != pid.size() && officeRuns(digits.left(length).toLongLong()))
            return false;
    return true;
}

} // namespace

void noteStartedOffice(const QString& file, qint64 pid) {
    const QString mark = processMark(pid);
    if (file.isEmpty() || mark.isEmpty())
        return;
    QStringList marks = notedOffices(file);
    if (marks.contains(mark))
        return;
    marks << mark;
    writeNotes(file, marks);
}

int removeLeftoversOfEndedOffices(const QString& file, const QString& folder) {
    const QStringList marks = notedOffices(file);
    if (marks.isEmpty())
        return 0;
    QStringList running;
    int removed = 0;
    const QDir dir(folder);
    for (const QString& mark : marks) {
        if (processOfMarkRuns(mark)) {
            running << mark;
            continue;
        }
        // The id of a process that has ended may be another's now: only where no process has it
        // is the folder of that id certainly a leftover.
        const QString pid = mark.section(u'.', 0, 0);
        if (processRuns(pid.toLongLong()))
            continue;
        for (const QString& entry : dir.entryList({QStringLiteral("lu%1*.tmp").arg(pid)}, QDir::Dirs | QDir::Hidden)) {
            if (leftOverBy(entry, pid) && removeOwnFolder(dir.filePath(entry)))
                ++removed;
        }
    }
    if (running != marks)
        writeNotes(file, running);
    return removed;
}

} // namespace quvena::office::lo
