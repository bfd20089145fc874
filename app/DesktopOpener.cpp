/*
 * Runs xdg-open as a child process and turns its start and exit status into a yes or no. The start
 * and the exit are awaited separately, each up to the limit, so the calling thread can block for
 * about twice that time.
 */
#include "app/DesktopOpener.h"

#include <QDesktopServices>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>

namespace quvena::app {

bool openWithDesktop(const QUrl& url, int answerWithinMs) {
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return QDesktopServices::openUrl(url);
    // Has no parent, because it may outlive this call; each path below deletes it or arranges for
    // that.
    auto* process = new QProcess;
    process->setProgram(opener);
    process->setArguments({url.isLocalFile() ? url.toLocalFile() : url.toString(QUrl::FullyEncoded)});
    process->setStandardInputFile(QProcess::nullDevice());
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    process->start();
    if (!process->waitForStarted(answerWithinMs)) {
        delete process;
        return false;
    }
    if (process->waitForFinished(answerWithinMs)) {
        // An exit code means nothing after a crash, so both are checked.
        const bool opened = process->exitStatus() == QProcess::NormalExit && process->exitCode() == 0;
        delete process;
        return opened;
    }
    // Still running: the program it started for the file. It goes its own way.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return true;
}

} // namespace quvena::app
