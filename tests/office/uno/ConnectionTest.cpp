// Attaching, starting and losing the office.
#include "OfficeFiles.h"
#include "PipeListener.h"
#include "TestOffice.h"
#include "WaitFor.h"

#include "office/OfficeError.h"
#include "office/ProcessMark.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/uno/UnoLoadLock.h"
#include "office/uno/UnoOffice.h"
#include "office/uno/UnoPipeName.h"
#include "office/uno/UnoPipeSocket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QThread>
#include <QUrl>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace quvena::testing {
namespace {

using office::OfficeError;

class ConnectionTest : public ::testing::Test {
protected:
    void SetUp() override { TestOffice::instance().closeAllDocuments(); }
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    OfficeFiles files;
};

TEST_F(ConnectionTest, AttachFindsTheRunningOffice) {
    office::OfficeBackend& backend = TestOffice::instance().backend();
    office::SpreadsheetSession session(backend);
    ASSERT_TRUE(session.attach());
    session.app().openWorkbookCopy(files.writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数")}));
    EXPECT_EQ(backend.attachSpreadsheet()->workbookCount(), 1);
}

TEST_F(ConnectionTest, AttachWithoutARunningOfficeFailsAndLeavesTheSessionAsItWas) {
    office::UnoOfficeOptions options;
    options.pipeName = QStringLiteral("quvena_test_nobody_%1").arg(getpid());
    options.headless = true;
    options.ownStartedOffice = true;
    const auto backend = office::makeUnoOfficeBackend(options);
    EXPECT_THROW(backend->attachSpreadsheet(), OfficeError);

    office::SpreadsheetSession session(*backend);
    EXPECT_FALSE(session.attach());
    EXPECT_TRUE(session.isEmpty());
    EXPECT_EQ(backend->startedOfficeProcessId(), 0);
}

TEST_F(ConnectionTest, StartingWhileTheOfficeRunsStartsNoSecondOffice) {
    office::OfficeBackend& running = TestOffice::instance().backend();
    running.attachSpreadsheet()->openWorkbookCopy(
        files.writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数")}));

    office::UnoOfficeOptions options;
    options.pipeName = TestOffice::instance().pipeName();
    options.headless = true;
    options.ownStartedOffice = true;
    const auto second = office::makeUnoOfficeBackend(options);
    EXPECT_EQ(second->startSpreadsheet()->workbookCount(), 1);
    EXPECT_EQ(second->startedOfficeProcessId(), 0);
    second->startWordProcessor();
    EXPECT_EQ(second->startedOfficeProcessId(), 0);
}

// The desktop program's way: the launcher, detached. With an office already running on the
// profile, the launcher hands the new pipe to it instead of starting a second office.
TEST_F(ConnectionTest, TheLauncherHandsANewPipeToTheOfficeRunningOnTheProfile) {
    TestOffice::instance().backend().attachSpreadsheet()->openWorkbookCopy(
        files.writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数")}));

    office::UnoOfficeOptions options;
    options.pipeName = TestOffice::instance().pipeName() + QStringLiteral("_second");
    options.profileUrl = TestOffice::instance().profileUrl();
    options.headless = true;
    const auto second = office::makeUnoOfficeBackend(options);
    EXPECT_EQ(second->startSpreadsheet()->workbookCount(), 1);
    EXPECT_EQ(second->startedOfficeProcessId(), 0);
}

TEST_F(ConnectionTest, AnOfficeKilledMidwayFailsTheNextCallAndTheNextStartBringsANewOne) {
    office::OfficeBackend& backend = TestOffice::instance().backend();
    const auto app = backend.attachSpreadsheet();
    app->openWorkbookCopy(files.writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数")}));
    const auto word = backend.startWordProcessor();
    word->addDocument(files.writeDocument(QStringLiteral("模板.fodt"), {QStringLiteral("文字{gd}")}));

    TestOffice::instance().kill();
    EXPECT_THROW(app->cellValue(QStringLiteral("参数"), QStringLiteral("A1")), OfficeError);
    EXPECT_THROW(app->setCellValue(QStringLiteral("参数"), QStringLiteral("A1"), QStringLiteral("x")), OfficeError);
    EXPECT_THROW(word->typeText(QStringLiteral("x")), OfficeError);
    EXPECT_THROW(backend.attachSpreadsheet(), OfficeError);

    office::SpreadsheetSession session(backend);
    EXPECT_FALSE(session.attach());
    const auto fresh = backend.startSpreadsheet();
    EXPECT_EQ(fresh->workbookCount(), 0);
    fresh->openWorkbookCopy(files.writeWorkbook(QStringLiteral("新项目.fods"), {QStringLiteral("参数")}));
    fresh->setCellValue(QStringLiteral("参数"), QStringLiteral("A1"), QStringLiteral("重新连接"));
    EXPECT_EQ(app->workbookCount(), 1); // earlier objects reach the new office as well
    EXPECT_TRUE(session.attach());
    EXPECT_THROW(word->typeText(QStringLiteral("x")), OfficeError); // its document died with the office
}

// The pipe is held, but not by an office that answers: that is an office that does not answer,
// never a reason to start one more on the pipe (which could not take it anyway).
TEST_F(ConnectionTest, APipeThatIsHeldButDoesNotAnswerStartsNoOffice) {
    for (const auto behaviour : {PipeListener::Behaviour::DropsConnections, PipeListener::Behaviour::TakesNone}) {
        const QString pipe = QStringLiteral("quvena_test_busy_%1_%2").arg(getpid()).arg(int(behaviour));
        PipeListener busy(pipe, behaviour);
        const QString profile = files.path(QStringLiteral("配置%1").arg(int(behaviour)));
        QDir().mkpath(profile);

        office::UnoOfficeOptions options;
        options.pipeName = pipe;
        options.profileUrl = QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded);
        options.headless = true;
        options.ownStartedOffice = true;
        options.callTimeoutMs = 1000;
        const auto backend = office::makeUnoOfficeBackend(options);
        QElapsedTimer clock;
        clock.start();
        try {
            backend->startSpreadsheet();
            ADD_FAILURE() << "a pipe that does not answer was taken for an office";
        } catch (const OfficeError& error) {
            EXPECT_EQ(error.loss(), office::OfficeLoss::NoAnswer) << error.message().toStdString();
        }
        EXPECT_LT(clock.elapsed(), 15000);
        EXPECT_EQ(backend->startedOfficeProcessId(), 0);
        EXPECT_TRUE(QDir(profile).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot)) << "an office was started";
    }
}

// An office of our own runs on a throwaway profile, never on the user's default one.
TEST_F(ConnectionTest, AnOfficeOfOurOwnIsNeverStartedWithoutAProfileOfItsOwn) {
    office::UnoOfficeOptions options;
    options.pipeName = QStringLiteral("quvena_test_noprofile_%1").arg(getpid());
    options.headless = true;
    options.ownStartedOffice = true;
    const auto backend = office::makeUnoOfficeBackend(options);
    EXPECT_THROW(backend->startSpreadsheet(), OfficeError);
    EXPECT_EQ(backend->startedOfficeProcessId(), 0);
}

// Another account may create the socket of a pipe name it can guess before our office does:
// nothing is sent to a socket that is not a socket of this user's own, reachable by nobody else.
TEST_F(ConnectionTest, NothingIsSentToAPipeSocketThatIsNotThisUsersOwn) {
    if (::getuid() != 0)
        GTEST_SKIP() << "making a socket of another user's needs root";
    const QString pipe = QStringLiteral("quvena_test_squatted_%1").arg(getpid());
    PipeListener squatter(pipe, PipeListener::Behaviour::DropsConnections);
    const QByteArray path = QFile::encodeName(squatter.socketPath());
    ASSERT_EQ(::chmod(path.constData(), 0777), 0);
    ASSERT_EQ(::chown(path.constData(), 65534, 65534), 0); // nobody

    office::UnoOfficeOptions options;
    options.pipeName = pipe;
    options.profileUrl = QUrl::fromLocalFile(files.path(QStringLiteral("配置"))).toString(QUrl::FullyEncoded);
    options.headless = true;
    options.ownStartedOffice = true;
    const auto backend = office::makeUnoOfficeBackend(options);
    EXPECT_THROW(backend->attachSpreadsheet(), OfficeError);
    EXPECT_THROW(backend->startSpreadsheet(), OfficeError);
    EXPECT_EQ(backend->startedOfficeProcessId(), 0);
    EXPECT_EQ(squatter.connectionsTaken(), 0);
    struct stat status {};
    ASSERT_EQ(::lstat(path.constData(), &status), 0);
    EXPECT_EQ(status.st_uid, 65534u) << "another user's socket was changed";
}

// A pipe handed to an office that runs with a wide umask is open to everybody: narrowed to the
// owner before the first connection.
TEST_F(ConnectionTest, APipeSocketOfOursThatOthersCouldReachIsNarrowedBeforeUse) {
    TestOffice::instance().backend();
    const QByteArray path = QFile::encodeName(office::lo::pipeSocketPath(TestOffice::instance().pipeName()));
    ASSERT_EQ(::chmod(path.constData(), 0777), 0);

    office::UnoOfficeOptions options;
    options.pipeName = TestOffice::instance().pipeName();
    const auto backend = office::makeUnoOfficeBackend(options);
    EXPECT_EQ(backend->attachSpreadsheet()->workbookCount(), 0);
    struct stat status {};
    ASSERT_EQ(::lstat(path.constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

// Whether the process has come to a stop (a stop signal takes effect a moment after it is sent).
bool waitUntilStopped(pid_t process) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 10000) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(process));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray fields = stat.readAll();
        const qsizetype end = fields.lastIndexOf(')');
        if (end > 0 && fields.mid(end + 2, 1) == "T")
            return true;
        QThread::msleep(10);
    }
    return false;
}

// A stopped office holds every call: each one ends once the bound has passed, saying so, and the
// same objects work again once the office goes on. An office of the test's own: a second
// connection of this process to the test office would share its remote objects, and with them
// the other connection's pipe.
TEST_F(ConnectionTest, AStoppedOfficeEndsEachCallAtTheBoundAndServesAgainOnceItGoesOn) {
    office::UnoOfficeOptions options;
    options.pipeName = QStringLiteral("quvena_test_stopped_%1").arg(getpid());
    options.profileUrl = office::seedOfficeProfile(files.path(QStringLiteral("配置")));
    options.headless = true;
    options.ownStartedOffice = true;
    options.callTimeoutMs = 4000;
    const auto backend = office::makeUnoOfficeBackend(options);
    auto end = qScopeGuard([&] { backend->terminateStartedOffice(); });
    const auto app = backend->startSpreadsheet();
    const pid_t office = pid_t(backend->startedOfficeProcessId());
    ASSERT_GT(office, 0);

    ASSERT_EQ(::kill(office, SIGSTOP), 0);
    auto goOn = qScopeGuard([&] { ::kill(office, SIGCONT); }); // whatever fails below
    ASSERT_TRUE(waitUntilStopped(office)) << "the office did not stop";
    for (int call = 0; call < 2; ++call) {
        QElapsedTimer clock;
        clock.start();
        try {
            app->workbookCount();
            ADD_FAILURE() << "a call to a stopped office returned";
        } catch (const OfficeError& error) {
            EXPECT_EQ(error.loss(), office::OfficeLoss::NoAnswer) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains(QStringLiteral("办公软件没有响应"))) << error.message().toStdString();
        }
        EXPECT_LT(clock.elapsed(), 12000);
        EXPECT_EQ(backend->takeOfficeLoss(), office::OfficeLoss::NoAnswer);
    }
    QElapsedTimer clock;
    clock.start();
    EXPECT_THROW(backend->attachSpreadsheet(), OfficeError);
    EXPECT_LT(clock.elapsed(), 12000);
    EXPECT_EQ(backend->takeOfficeLoss(), office::OfficeLoss::NoAnswer);

    ::kill(office, SIGCONT);
    EXPECT_EQ(app->workbookCount(), 0);
    EXPECT_EQ(backend->attachSpreadsheet()->workbookCount(), 0);
    EXPECT_EQ(backend->takeOfficeLoss(), office::OfficeLoss::None);
    EXPECT_EQ(backend->startedOfficeProcessId(), office); // still the one office, never a second
}

// The desktop program's way after the office was quit or died: the session keeps no dead
// reference, and the next operation starts an office (there is none to reattach to).
TEST_F(ConnectionTest, AfterTheOfficeEndedTheNextOperationStartsOne) {
    office::UnoOfficeOptions options;
    options.pipeName = QStringLiteral("quvena_test_restart_%1").arg(getpid());
    options.profileUrl = office::seedOfficeProfile(files.path(QStringLiteral("配置")));
    options.headless = true;
    options.ownStartedOffice = true;
    options.restartWhenGone = true;
    const auto backend = office::makeUnoOfficeBackend(options);
    auto end = qScopeGuard([&] { backend->terminateStartedOffice(); });
    office::SpreadsheetSession session(*backend);
    session.app().openWorkbookCopy(files.writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数")}));
    const long first = backend->startedOfficeProcessId();

    backend->killStartedOffice();
    EXPECT_FALSE(session.attach());
    session.app().openWorkbookCopy(files.writeWorkbook(QStringLiteral("新项目.fods"), {QStringLiteral("参数")}));
    EXPECT_EQ(session.app().workbookCount(), 1);
    EXPECT_NE(backend->startedOfficeProcessId(), 0);
    EXPECT_NE(backend->startedOfficeProcessId(), first);
    EXPECT_EQ(backend->takeOfficeLoss(), office::OfficeLoss::None);
}

// Without that (the command line, tests), an office that died mid-command fails the rest of the
// command as "ended", and nothing starts behind the caller's back.
TEST_F(ConnectionTest, AnOfficeThatDiedMidCommandFailsTheRestAsEnded) {
    office::OfficeBackend& backend = TestOffice::instance().backend();
    const auto app = backend.attachSpreadsheet();
    app->openWorkbookCopy(files.writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数")}));
    backend.takeOfficeLoss();
    TestOffice::instance().kill();
    for (int call = 0; call < 2; ++call) {
        try {
            app->cellValue(QStringLiteral("参数"), QStringLiteral("A1"));
            ADD_FAILURE() << "a call to an office that died returned";
        } catch (const OfficeError& error) {
            EXPECT_EQ(error.loss(), office::OfficeLoss::Ended) << error.message().toStdString();
        }
    }
    EXPECT_EQ(backend.takeOfficeLoss(), office::OfficeLoss::Ended);
    EXPECT_EQ(TestOffice::instance().processId(), 0);
}

// The command line's backend over the user's office: once its office has ended, no attach or
// start reaches or starts another on the pipe, in this command or after it; once it stopped
// answering, one bound has passed and nothing after it waits again.
TEST_F(ConnectionTest, ABackendWithOneOfficeNeverReachesAnotherAfterALoss) {
    for (const bool stop : {false, true}) {
        SCOPED_TRACE(stop ? "stopped" : "killed");
        // The user's office, started as the user would, with no connection of this process to it
        // but the backend's (a second one would share its remote objects and their pipe).
        const QString pipe = QStringLiteral("quvena_test_one_%1_%2").arg(getpid()).arg(int(stop));
        QProcess users;
        users.setProgram(QStringLiteral("/usr/lib/libreoffice/program/soffice.bin"));
        users.setArguments({QStringLiteral("--headless"), QStringLiteral("--norestore"), QStringLiteral("--nologo"),
                            QStringLiteral("--nodefault"),
                            QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipe),
                            QStringLiteral("-env:UserInstallation=") +
                                office::seedOfficeProfile(files.path(QStringLiteral("配置%1").arg(int(stop))))});
        users.start();
        ASSERT_TRUE(users.waitForStarted());
        const pid_t office = pid_t(users.processId());
        ASSERT_GT(office, 0);
        auto end = qScopeGuard([&] {
            ::kill(office, SIGCONT);
            users.kill();
            users.waitForFinished();
        });

        office::UnoOfficeOptions callOptions;
        callOptions.pipeName = pipe;
        callOptions.callTimeoutMs = 1000;
        callOptions.oneOfficeOnly = true;
        const auto call = office::makeUnoOfficeBackend(callOptions);
        std::shared_ptr<office::Spreadsheet> app;
        ASSERT_TRUE(waitFor([&] {
            try {
                app = call->attachSpreadsheet();
                return true;
            } catch (const OfficeError&) {
                return false;
            }
        }));
        EXPECT_EQ(app->workbookCount(), 0);
        if (stop) {
            ASSERT_EQ(::kill(office, SIGSTOP), 0);
            ASSERT_TRUE(waitUntilStopped(office));
        } else {
            users.kill();
            users.waitForFinished();
        }
        auto goOn = qScopeGuard([&] { ::kill(office, SIGCONT); });
        const office::OfficeLoss expected = stop ? office::OfficeLoss::NoAnswer : office::OfficeLoss::Ended;
        const auto expectLoss = [&](const std::function<void()>& operation) {
            try {
                operation();
                ADD_FAILURE() << "an operation after the loss succeeded";
            } catch (const OfficeError& error) {
                EXPECT_EQ(error.loss(), expected) << error.message().toStdString();
            }
        };
        expectLoss([&] { app->workbookCount(); });
        QElapsedTimer clock;
        clock.start();
        for (int round = 0; round < 2; ++round) {
            expectLoss([&] { app->cellValue(QStringLiteral("参数"), QStringLiteral("A1")); });
            expectLoss([&] { call->startWordProcessor(); });
            expectLoss([&] { call->startSpreadsheet(); });
            expectLoss([&] { call->attachSpreadsheet(); });
            EXPECT_EQ(call->takeOfficeLoss(), expected); // the end of a command changes nothing
        }
        EXPECT_LT(clock.elapsed(), 500) << "an operation after the loss waited for the office again";
        if (!stop) {
            EXPECT_EQ(office::lo::connectPipeSocket(pipe).state, office::lo::PipeSocket::State::NothingListening)
                << "an office was started on the pipe";
        }
    }
}

// An office of ours leaves no socket file in the temporary folder once it has ended, whether it
// was terminated or killed.
TEST_F(ConnectionTest, TheSocketOfAnOfficeOfOursGoesWithIt) {
    office::UnoOfficeOptions options;
    options.pipeName = QStringLiteral("quvena_test_socket_%1").arg(getpid());
    options.profileUrl = office::seedOfficeProfile(files.path(QStringLiteral("配置")));
    options.headless = true;
    options.ownStartedOffice = true;
    const auto backend = office::makeUnoOfficeBackend(options);
    const QString socket = office::lo::pipeSocketPath(options.pipeName);
    for (const bool kill : {true, false}) {
        backend->startSpreadsheet();
        ASSERT_TRUE(QFileInfo::exists(socket));
        kill ? backend->killStartedOffice() : backend->terminateStartedOffice();
        EXPECT_FALSE(QFileInfo::exists(socket)) << (kill ? "killed" : "terminated");
    }
}

// A seeded profile spares the office its set-up start: it comes up once, and never asks to be
// started again (exit code 81), which the office notes in the profile when it does.
TEST_F(ConnectionTest, AnOfficeOnASeededProfileStartsOnce) {
    const QString folder = files.path(QStringLiteral("配置"));
    office::UnoOfficeOptions options;
    options.pipeName = QStringLiteral("quvena_test_once_%1").arg(getpid());
    options.profileUrl = office::seedOfficeProfile(folder);
    options.headless = true;
    options.ownStartedOffice = true;
    const auto backend = office::makeUnoOfficeBackend(options);
    backend->startSpreadsheet();
    backend->terminateStartedOffice();
    QFile settings(folder + QStringLiteral("/user/registrymodifications.xcu"));
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    EXPECT_FALSE(settings.readAll().contains("OfficeRestartInProgress")) << "the office was started twice";
}

// Sets environment variables for one test and puts them back after it.
class ScopedEnvironment {
public:
    void set(const char* name, const QByteArray& value) {
        remember(name);
        value.isNull() ? qunsetenv(name) : qputenv(name, value);
    }
    ~ScopedEnvironment() {
        for (const auto& [name, value] : m_saved)
            value.isNull() ? qunsetenv(name.constData()) : qputenv(name.constData(), value);
    }

private:
    void remember(const char* name) {
        for (const auto& saved : m_saved)
            if (saved.first == name)
                return;
        m_saved.emplace_back(name, qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    }
    std::vector<std::pair<QByteArray, QByteArray>> m_saved;
};

// The pipe name the desktop program guesses for itself, taken by another account first, is
// replaced by a fresh one of its own, remembered where only this user can write; the next start
// of the program finds the office there. The squatter never hears from it.
TEST_F(ConnectionTest, AGuessablePipeNameTakenByAnotherAccountGivesWayToARememberedOneOfOurOwn) {
    if (::getuid() != 0)
        GTEST_SKIP() << "making a socket of another user's needs root";
    ScopedEnvironment environment;
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(files.path(QStringLiteral("运行"))));
    QDir().mkpath(files.path(QStringLiteral("运行")));
    const QString file = office::lo::officePipeNameFile();
    ASSERT_EQ(file, files.path(QStringLiteral("运行/quvena/office-pipe")));

    const QString guessed = QStringLiteral("quvena_test_guessed_%1").arg(getpid());
    PipeListener squatter(guessed, PipeListener::Behaviour::DropsConnections);
    const QByteArray squatted = QFile::encodeName(squatter.socketPath());
    ASSERT_EQ(::chmod(squatted.constData(), 0777), 0);
    ASSERT_EQ(::chown(squatted.constData(), 65534, 65534), 0);

    office::UnoOfficeOptions options;
    options.pipeNameFile = file;
    options.pipeName = office::lo::rememberedPipeName(file, guessed);
    ASSERT_EQ(options.pipeName, guessed);
    options.profileUrl = office::seedOfficeProfile(files.path(QStringLiteral("配置")));
    options.headless = true;
    options.ownStartedOffice = true;
    const auto backend = office::makeUnoOfficeBackend(options);
    auto end = qScopeGuard([&] { backend->terminateStartedOffice(); });
    backend->startSpreadsheet()->openWorkbookCopy(
        files.writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数")}));
    EXPECT_EQ(squatter.connectionsTaken(), 0);

    const QString remembered = office::lo::rememberedPipeName(file, guessed);
    EXPECT_NE(remembered, guessed);
    EXPECT_TRUE(remembered.startsWith(QStringLiteral("quvena_office_"))) << remembered.toStdString();
    office::UnoOfficeOptions next;
    next.pipeName = remembered;
    EXPECT_EQ(office::makeUnoOfficeBackend(next)->attachSpreadsheet()->workbookCount(), 1);
}

// Where the name is remembered: under XDG_RUNTIME_DIR when it is a folder of this user's own,
// closed to others; otherwise in the state folder. A file that anybody could have written is
// not believed.
TEST_F(ConnectionTest, ThePipeNameIsRememberedOnlyWhereOnlyThisUserCanWrite) {
    ScopedEnvironment environment;
    const QString runtime = files.path(QStringLiteral("运行"));
    const QString state = files.path(QStringLiteral("状态"));
    QDir().mkpath(runtime);
    environment.set("XDG_STATE_HOME", QFile::encodeName(state));
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_EQ(office::lo::officePipeNameFile(), runtime + QStringLiteral("/quvena/office-pipe"));
    environment.set("XDG_RUNTIME_DIR", QByteArray());
    EXPECT_EQ(office::lo::officePipeNameFile(), state + QStringLiteral("/quvena/office-pipe"));
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0777), 0);
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_EQ(office::lo::officePipeNameFile(), state + QStringLiteral("/quvena/office-pipe"));

    const QString file = office::lo::officePipeNameFile();
    const QString fresh = office::lo::rememberNewPipeName(file);
    ASSERT_FALSE(fresh.isEmpty());
    EXPECT_EQ(office::lo::rememberedPipeName(file, QStringLiteral("默认")), fresh);
    ASSERT_EQ(::chmod(QFile::encodeName(file).constData(), 0666), 0);
    EXPECT_EQ(office::lo::rememberedPipeName(file, QStringLiteral("默认")), QStringLiteral("默认"));
}

// Loads into one office take turns across processes: a lock file per office pipe in this user's
// private folder, which a second holder waits for up to its bound and then goes ahead without;
// the holder removes it as it lets go.
TEST_F(ConnectionTest, LoadsIntoOneOfficeTakeTurns) {
    ScopedEnvironment environment;
    const QString runtime = files.path(QStringLiteral("运行"));
    QDir().mkpath(runtime);
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    environment.set("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    EXPECT_EQ(office::lo::loadLockPath(QStringLiteral("quvena_office_1/../x")),
              runtime + QStringLiteral("/quvena/load-quvena_office_1%2F..%2Fx.lock"));
    {
        const office::lo::UnoLoadLock first(QStringLiteral("甲"), 1000);
        ASSERT_TRUE(first.held());
        struct stat status {};
        ASSERT_EQ(::stat(QFile::encodeName(office::lo::loadLockPath(QStringLiteral("甲"))).constData(), &status), 0);
        EXPECT_EQ(status.st_mode & 077, 0u);
        EXPECT_TRUE(office::lo::UnoLoadLock(QStringLiteral("乙"), 1000).held()); // another office: its own turn
        QElapsedTimer clock;
        clock.start();
        const office::lo::UnoLoadLock second(QStringLiteral("甲"), 200);
        EXPECT_FALSE(second.held());
        EXPECT_GE(clock.elapsed(), 200);
    }
    EXPECT_FALSE(QFileInfo::exists(office::lo::loadLockPath(QStringLiteral("甲")))); // nothing left behind
    EXPECT_TRUE(office::lo::UnoLoadLock(QStringLiteral("甲"), 1000).held());
    // Without a private folder there is no lock, and no wait.
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0777), 0);
    environment.set("XDG_STATE_HOME", QFile::encodeName(runtime));
    EXPECT_TRUE(office::lo::loadLockPath(QStringLiteral("甲")).isEmpty());
    EXPECT_FALSE(office::lo::UnoLoadLock(QStringLiteral("甲"), 1000).held());
}

} // namespace
} // namespace quvena::testing

namespace quvena::testing {
namespace {

// The temporary folders in folder of the office of that process ("lu<pid>…tmp").
QStringList temporaryFoldersOf(const QString& folder, qint64 pid) {
    return QDir(folder).entryList({QStringLiteral("lu%1*.tmp").arg(pid)}, QDir::Dirs | QDir::Hidden);
}

qint64 notedOffice(const QString& file) {
    QFile noted(file);
    if (!noted.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> lines = noted.readAll().trimmed().split('\n');
    return lines.isEmpty() ? 0 : lines.last().split('.').first().toLongLong();
}

// An office started for the user outlives the program that started it (detached, on the user's
// profile: here one of the test's). Killed, it leaves its temporary folder; that folder goes when
// the program starts an office again. The folder of the office that runs then stays, and so does
// a folder of the same form that is no office's of ours.
TEST(OfficeStartedForTheUser, ItsTemporaryFolderLeftWhenItWasKilledGoesWithTheNextStart) {
    const QTemporaryDir temporary;
    const QTemporaryDir profile;
    const QTemporaryDir state;
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temporary.path()));
    const auto restore = qScopeGuard([&] { qputenv("TMPDIR", before); });
    office::UnoOfficeOptions options;
    options.pipeName = QStringLiteral("quvena_test_for_the_user_%1").arg(getpid());
    options.profileUrl = office::seedOfficeProfile(profile.path());
    options.headless = true;
    options.startedOfficesFile = QDir(state.path()).filePath(QStringLiteral("started-offices"));
    const QString foreign = QDir(temporary.path()).filePath(QStringLiteral("lu1abcd.tmp"));
    QDir().mkpath(foreign);

    qint64 first = 0;
    {
        const auto backend = office::makeUnoOfficeBackend(options);
        // The office makes its temporary folder once it needs one: a workbook it opens.
        backend->startSpreadsheet()->openWorkbookCopy(
            OfficeFiles().writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数")}));
        first = notedOffice(options.startedOfficesFile);
        ASSERT_GT(first, 0) << "the office started was not noted";
        EXPECT_EQ(backend->startedOfficeProcessId(), 0); // the user's, not the program's own
    }
    ASSERT_TRUE(waitFor([&] { return temporaryFoldersOf(temporary.path(), first).size() == 1; }))
        << "the office made no temporary folder in the TMPDIR it was started with";
    ::kill(pid_t(first), SIGKILL);
    ASSERT_TRUE(waitFor([&] { return !office::processRuns(first); }));
    EXPECT_EQ(temporaryFoldersOf(temporary.path(), first).size(), 1u);

    const auto again = office::makeUnoOfficeBackend(options);
    again->startSpreadsheet();
    const qint64 second = notedOffice(options.startedOfficesFile);
    const auto endSecond = qScopeGuard([&] { ::kill(pid_t(second), SIGKILL); });
    ASSERT_GT(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(temporaryFoldersOf(temporary.path(), first), QStringList());
    EXPECT_TRUE(waitFor([&] { return temporaryFoldersOf(temporary.path(), second).size() == 1; }));
    EXPECT_TRUE(QFileInfo(foreign).isDir());
    EXPECT_EQ(QFileInfo(options.startedOfficesFile).permissions() & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
}

} // namespace
} // namespace quvena::testing
