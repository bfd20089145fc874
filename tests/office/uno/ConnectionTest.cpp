// Attaching, starting and losing the office.
#include "OfficeFiles.h"
#include "PipeListener.h"
#include "TestOffice.h"

#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/uno/UnoOffice.h"
#include "office/uno/UnoPipeSocket.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QUrl>

#include <gtest/gtest.h>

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
            EXPECT_TRUE(error.message().contains(QStringLiteral("does not answer"))) << error.message().toStdString();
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

} // namespace
} // namespace quvena::testing
