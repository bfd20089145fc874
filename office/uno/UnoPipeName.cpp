/*
 * Finds the private folder in which this user's office files are kept, and reads and writes the
 * pipe name remembered there. Both path functions go through privateSubfolder(), which checks
 * owner and mode, and give an empty path when no folder qualifies. That empty path may be passed
 * on: reading then gives the fallback, and writing gives an empty name.
 */
#include "office/uno/UnoPipeName.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSaveFile>

#include <sys/stat.h>
#include <unistd.h>

namespace quvena::office::lo {
namespace {

// A folder of this user's own that nobody else may write into (and so nobody else may replace
// a file in).
bool isPrivateFolder(const QString& path) {
    struct stat status {};
    // lstat does not follow a symbolic link, so a link to a folder is refused. 022 covers the
    // write bits of group and others: mode 0755 passes, 0775 does not.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 && S_ISDIR(status.st_mode) &&
           status.st_uid == ::getuid() && (status.st_mode & 022) == 0;
}

QString privateSubfolder(const QString& base) {
    if (base.isEmpty() || !QDir::isAbsolutePath(base) || !isPrivateFolder(base))
        return {};
    const QString folder = QDir(base).filePath(QStringLiteral("quvena"));
    ::mkdir(QFile::encodeName(folder).constData(), 0700);
    // The result of mkdir is not looked at: a folder that exists already is as good as a new one,
    // and a failure shows in this check.
    return isPrivateFolder(folder) ? folder : QString();
}

// The state folder may not exist yet: made with the owner's rights only.
QString stateFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    if (!QFileInfo::exists(state)) {
        // The mask applies to the whole process, so the old one is put back right after mkpath.
        const mode_t mask = ::umask(077);
        QDir().mkpath(state);
        ::umask(mask);
    }
    return state;
}

bool isOurName(const QString& name) {
    // Must go on matching what rememberNewPipeName() builds: the user id in decimal, then 64
    // random bits as 16 hex digits with leading zeros, as in quvena_office_1000_00000000000000ff.
    static const QRegularExpression pattern(QStringLiteral("^quvena_office_[0-9]+_[0-9a-f]{16}$"));
    return pattern.match(name).hasMatch();
}

} // namespace

QString officePipeNameFile() {
    QString folder = privateSubfolder(qEnvironmentVariable("XDG_RUNTIME_DIR"));
    if (folder.isEmpty())
        folder = privateSubfolder(stateFolder());
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("office-pipe"));
}

QString startedOfficesFile() {
    const QString folder = privateSubfolder(stateFolder());
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("started-offices"));
}

QString rememberedPipeName(const QString& file, const QString& fallback) {
    struct stat status {};
    if (file.isEmpty() || ::lstat(QFile::encodeName(file).constData(), &status) != 0 || !S_ISREG(status.st_mode) ||
        status.st_uid != ::getuid() || (status.st_mode & 022) != 0)
        return fallback;
    QFile remembered(file);
    if (!remembered.open(QIODevice::ReadOnly))
        return fallback;
    // trimmed() drops the newline that rememberNewPipeName() writes after the name.
    const QString name = QString::fromLatin1(remembered.read(200)).trimmed();
    return isOurName(name) ? name : fallback;
}

QString rememberNewPipeName(const QString& file) {
    if (file.isEmpty() || !isPrivateFolder(QFileInfo(file).absolutePath()))
        return {};
    const QString name = QStringLiteral("quvena_office_%1_%2")
                             .arg(::getuid())
                             .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
    // QSaveFile replaces the old file only in commit(), so a failure before that leaves the name
    // remembered earlier in place.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(name.toLatin1() + '\n') < 0 ||
        !out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) || !out.commit())
        return {};
    return name;
}

} // namespace quvena::office::lo
