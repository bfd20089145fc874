// The command line against an office that dies or stops in the middle of a call: the call ends
// in time, says why, crashes never, and leaves no office, folder or document of its own behind.
#include "TestOffice.h"
#include "WaitFor.h"

#include "office/OfficeError.h"
#include "office/uno/UnoOffice.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <iostream>
#include <ostream>
#include <unistd.h>

namespace quvena::testing {
namespace {

constexpr int kCallTimeoutSeconds = 2;

// The processes whose command line names this text (an office started on a pipe of that name).
QList<int> processesNaming(const QByteArray& text) {
    QList<int> found;
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const int pid = entry.toInt(&number);
        if (!number || pid == getpid())
            continue;
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().contains(text))
            found << pid;
    }
    return found;
}

// The user's office, as far as the command line can tell: a headless office on the pipe the
// command line is pointed at, which the test kills or stops. The test keeps a connection of its
// own to it to look at what the office holds.
class UserOffice {
public:
    UserOffice() {
        m_pipe = QStringLiteral("quvena_test_loss_%1_%2")
                     .arg(getpid())
                     .arg(QRandomGenerator::system()->generate(), 8, 16, QLatin1Char('0'));
        office::UnoOfficeOptions options;
        options.pipeName = m_pipe;
        options.profileUrl = office::seedOfficeProfile(m_folder.filePath(QStringLiteral("profile")));
        options.headless = true;
        options.ownStartedOffice = true;
        m_backend = office::makeUnoOfficeBackend(options);
        m_backend->startSpreadsheet();
        m_pid = pid_t(m_backend->startedOfficeProcessId());
        if (m_pid <= 0) // a signal to process 0 would go to the whole process group
            throw office::OfficeError(QStringLiteral("the user's office did not start"));
    }
    ~UserOffice() {
        ::kill(m_pid, SIGCONT);
        m_backend->terminateStartedOffice();
    }

    const QString& pipe() const { return m_pipe; }
    pid_t pid() const { return m_pid; }
    office::UnoOfficeBackend& backend() { return *m_backend; }

private:
    QTemporaryDir m_folder;
    QString m_pipe;
    std::unique_ptr<office::UnoOfficeBackend> m_backend;
    pid_t m_pid = 0;
};

struct CallResult {
    int exitCode = -1;
    bool crashed = false;
    qint64 milliseconds = 0;
    QString errors;
};

std::ostream& operator<<(std::ostream& stream, const CallResult& result) {
    return stream << "exit " << result.exitCode << (result.crashed ? " (crashed)" : "") << " after "
                  << result.milliseconds << " ms: " << result.errors.toStdString();
}

// The stacks of a process's threads, from the debugger where there is one.
QString stacksOf(qint64 processId) {
    QProcess debugger;
    debugger.start(QStringLiteral("gdb"), {QStringLiteral("-p"), QString::number(processId), QStringLiteral("-batch"),
                                           QStringLiteral("-ex"), QStringLiteral("thread apply all bt")});
    if (!debugger.waitForStarted(5000))
        return QStringLiteral("(no debugger to show it)\n");
    debugger.waitForFinished(60000);
    return QString::fromLocal8Bit(debugger.readAllStandardOutput());
}

class OfficeLossTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_folder.isValid());
        QDir().mkpath(temporaryFolder());
        QDir().mkpath(outputFolder());
        QFile settings(m_folder.filePath(QStringLiteral("quvena.ini")));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(QStringLiteral("[office]\nCallTimeout=%1\n").arg(kCallTimeoutSeconds).toUtf8());
    }

    QString temporaryFolder() const { return m_folder.filePath(QStringLiteral("tmp")); }
    QString outputFolder() const { return m_folder.filePath(QStringLiteral("输出")); }
    QString report() const { return outputFolder() + QStringLiteral("/报告.docx"); }
    static QString workbook() { return QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例50名股东.xls"); }

    // Starts `quvena-cli ARGUMENTS` against the office on the pipe, with a short call bound and
    // a temporary folder of the test's own.
    void start(QProcess& cli, const QString& pipe, const QStringList& arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QUVENA_OFFICE_PIPE"), pipe);
        environment.insert(QStringLiteral("QUVENA_SETTINGS"), m_folder.filePath(QStringLiteral("quvena.ini")));
        environment.insert(QStringLiteral("TMPDIR"), temporaryFolder());
        cli.setProcessEnvironment(environment);
        m_clock.start();
        cli.start(QStringLiteral(QUVENA_CLI_EXECUTABLE), arguments);
        ASSERT_TRUE(cli.waitForStarted());
    }
    CallResult finish(QProcess& cli) {
        CallResult result;
        // Every call here ends within a few bounds; one that is still running a minute later
        // hangs, and where it hangs goes into the result before it is killed.
        if (!cli.waitForFinished(60000)) {
            result.errors = QStringLiteral("the call did not end; where it was:\n") + stacksOf(cli.processId());
            cli.kill();
            cli.waitForFinished();
        }
        result.milliseconds = m_clock.elapsed();
        result.exitCode = cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
        result.crashed = cli.exitStatus() != QProcess::NormalExit;
        result.errors += QString::fromUtf8(cli.readAllStandardError());
        return result;
    }
    CallResult makeReport(const QString& pipe, const std::function<void()>& meanwhile) {
        return makeReport(pipe, [&](QProcess&) { meanwhile(); });
    }
    CallResult makeReport(const QString& pipe, const std::function<void(QProcess&)>& meanwhile) {
        QProcess cli;
        start(cli, pipe,
              {QStringLiteral("report"), QStringLiteral("设立报告"), workbook(), QStringLiteral("-o"), report(),
               QStringLiteral("--force")});
        meanwhile(cli);
        return finish(cli);
    }
    // Waits until the office has done what it was asked before (it answers, and the number of
    // its documents has stayed the same for a while).
    static void settle(UserOffice& office) {
        int last = -1;
        int same = 0;
        QElapsedTimer clock;
        clock.start();
        while (same < 4 && clock.elapsed() < 30000) {
            int now = -2;
            try {
                now = office.backend().documentCount();
            } catch (const office::OfficeError&) {
            }
            same = now == last ? same + 1 : 0;
            last = now;
            QThread::msleep(250);
        }
    }
    // `quvena check` of the workbook; its standard output in findings.
    CallResult check(const QString& pipe, const std::function<void()>& meanwhile, QString* findings = nullptr) {
        QProcess cli;
        start(cli, pipe, {QStringLiteral("check"), workbook()});
        meanwhile();
        CallResult result = finish(cli);
        if (findings)
            *findings = QString::fromUtf8(cli.readAllStandardOutput());
        return result;
    }

    // Nothing of the call is left: no office on any pipe of its own, no file in its temporary
    // folder, nothing but the report (when one was made) in the output folder.
    void expectNothingLeftBy(const CallResult& result) {
        EXPECT_TRUE(processesNaming(QFile::encodeName(temporaryFolder())).isEmpty())
            << "an office of the call's own still runs";
        EXPECT_TRUE(QDir(temporaryFolder()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            << QDir(temporaryFolder())
                   .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)
                   .join(' ')
                   .toStdString();
        QStringList expected;
        if (result.exitCode == 0)
            expected << QStringLiteral("报告.docx");
        EXPECT_EQ(QDir(outputFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), expected);
    }

    QTemporaryDir m_folder;
    QElapsedTimer m_clock;
};

// Killed at any moment of a report made in it (before the workbook is open, while it is read,
// while the word processor is reached, while the document is filled or stored), the user's
// office ends the call with "办公软件已结束" or the report is made: never a crash, never an
// office started on the user's pipe, never a wait.
TEST_F(OfficeLossTest, AnOfficeKilledAtAnyMomentEndsTheCallAndNoOfficeIsStartedOnItsPipe) {
    for (const int moment : {0, 60, 120, 180, 240, 300, 360, 420, 500}) {
        SCOPED_TRACE(moment);
        UserOffice office;
        const CallResult result = makeReport(office.pipe(), [&] {
            QThread::msleep(moment);
            ::kill(office.pid(), SIGKILL);
        });
        EXPECT_FALSE(result.crashed) << result;
        if (qEnvironmentVariableIsSet("QUVENA_TEST_VERBOSE"))
            std::cerr << moment << ": " << result << "\n";
        EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result;
        if (result.exitCode == 1) {
            EXPECT_TRUE(result.errors.contains(QStringLiteral("办公软件已结束"))) << result;
        } else {
            EXPECT_TRUE(QFileInfo(report()).size() > 0) << result;
        }
        EXPECT_LT(result.milliseconds, 60000) << result;
        // None but the user's own office, which may still be on its way out.
        QList<int> onThePipe = processesNaming(QFile::encodeName(office.pipe()));
        onThePipe.removeAll(int(office.pid()));
        EXPECT_TRUE(onThePipe.isEmpty()) << "an office was started on the user's pipe: " << result;
        expectNothingLeftBy(result);
        QFile::remove(report());
    }
}

// A check that the office's end cuts short says so, and reports no sheet as missing or unreadable
// that the office could not read because it had gone.
TEST_F(OfficeLossTest, ACheckCutShortByTheOfficesEndSaysSoAndFindsNothingFalse) {
    for (const int moment : {40, 80, 120, 160, 200, 260}) {
        SCOPED_TRACE(moment);
        UserOffice office;
        QString findings;
        const CallResult result = check(
            office.pipe(),
            [&] {
                QThread::msleep(moment);
                ::kill(office.pid(), SIGKILL);
            },
            &findings);
        if (qEnvironmentVariableIsSet("QUVENA_TEST_VERBOSE"))
            std::cerr << moment << ": " << result << "\n";
        EXPECT_FALSE(result.crashed) << result;
        // The sample engagement is sound: a whole check finds no 错误 (exit 0), one cut short
        // finds nothing and says why.
        EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result << findings.toStdString();
        if (result.exitCode == 1) {
            EXPECT_TRUE(result.errors.contains(QStringLiteral("办公软件已结束"))) << result;
            EXPECT_FALSE(findings.contains(QStringLiteral("错误"))) << findings.toStdString();
        }
        EXPECT_FALSE(result.errors.contains(QStringLiteral("不存在或无法读取"))) << result;
        QList<int> onThePipe = processesNaming(QFile::encodeName(office.pipe()));
        onThePipe.removeAll(int(office.pid()));
        EXPECT_TRUE(onThePipe.isEmpty()) << "an office was started on the user's pipe: " << result;
    }
}

// Stopped at any moment, the user's office costs the call one call bound, not one per step; the
// call says so (or, stopped before it was reached, the call makes the report in an office of
// its own). The documents the office goes on to open once it resumes, for a call that has
// ended, are closed by the next call.
TEST_F(OfficeLossTest, AStoppedOfficeEndsTheCallWithinAFewCallBounds) {
    for (const int moment : {0, 80, 160, 240, 320, 400}) {
        SCOPED_TRACE(moment);
        UserOffice office;
        const CallResult result = makeReport(office.pipe(), [&] {
            QThread::msleep(moment);
            ::kill(office.pid(), SIGSTOP);
        });
        ::kill(office.pid(), SIGCONT);
        if (qEnvironmentVariableIsSet("QUVENA_TEST_VERBOSE"))
            std::cerr << moment << ": " << result << "\n";
        EXPECT_FALSE(result.crashed) << result;
        EXPECT_TRUE(result.exitCode == 0 || result.exitCode == 1) << result;
        if (result.exitCode == 1) {
            EXPECT_TRUE(result.errors.contains(QStringLiteral("办公软件没有响应"))) << result;
        }
        // Reached and then stopped, the call waits out one bound for an answer, and at most one
        // more for the lock of a load that another process of ours holds; stopped before it was
        // reached, one bound for it and the start of an office of the call's own.
        EXPECT_LT(result.milliseconds, (4 * kCallTimeoutSeconds + 20) * 1000) << result;
        expectNothingLeftBy(result);
        QFile::remove(report());
        // Gone on, the office opens what it was asked to before it stopped; the next call closes
        // it, and leaves the office as it found it before the first.
        settle(office);
        EXPECT_EQ(check(office.pipe(), [] {}).exitCode, 0);
        EXPECT_EQ(office.backend().documentCount(), 0) << "documents of the stopped call were left open";
    }
}

// A call killed at any moment leaves its workbook copy and document open in the user's office,
// its private folder in the output folder, or (on an office of its own) that office's profile
// and temporary files: the next call clears them all.
TEST_F(OfficeLossTest, WhatAKilledCallLeftIsClearedByTheNextCall) {
    for (const int moment : {100, 200, 300, 400, 500}) {
        SCOPED_TRACE(moment);
        UserOffice office;
        const CallResult killed = makeReport(office.pipe(), [&](QProcess& cli) {
            QThread::msleep(moment);
            ::kill(pid_t(cli.processId()), SIGKILL);
        });
        EXPECT_TRUE(killed.crashed || killed.exitCode == 0) << killed;
        settle(office);
        QFile::remove(report());
        // The next call that stores into the same folder.
        const CallResult next = makeReport(office.pipe(), [] {});
        EXPECT_EQ(next.exitCode, 0) << next;
        EXPECT_EQ(office.backend().documentCount(), 0) << "documents of the killed call were left open";
        expectNothingLeftBy(next);
        QFile::remove(report());
    }
    // With no office of the user's: the call's own office dies with it.
    const QString nobody = QStringLiteral("quvena_test_loss_nobody_%1").arg(getpid());
    for (const int moment : {600, 1200, 1800}) {
        SCOPED_TRACE(moment);
        const CallResult killed = makeReport(nobody, [&](QProcess& cli) {
            QThread::msleep(moment);
            ::kill(pid_t(cli.processId()), SIGKILL);
        });
        EXPECT_TRUE(killed.crashed || killed.exitCode == 0) << killed;
        ASSERT_TRUE(waitFor([&] { return processesNaming(QFile::encodeName(temporaryFolder())).isEmpty(); }))
            << "the killed call's office did not end with it";
        QFile::remove(report());
        const CallResult next = makeReport(nobody, [] {});
        EXPECT_EQ(next.exitCode, 0) << next;
        expectNothingLeftBy(next);
        QFile::remove(report());
    }
}

} // namespace
} // namespace quvena::testing
