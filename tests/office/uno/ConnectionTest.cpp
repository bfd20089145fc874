// Attaching, starting and losing the office.
#include "OfficeFiles.h"
#include "TestOffice.h"

#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/uno/UnoOffice.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace quvena::testing
