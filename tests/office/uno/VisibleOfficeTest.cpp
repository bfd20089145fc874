// An office with a screen (a virtual X server): visibility of the windows and the modal print
// preview. Skipped where there is no display.
#include "Catalogues.h"
#include "OfficeFiles.h"
#include "TestDoubles.h"
#include "TestOffice.h"
#include "VisibleOfficeFixture.h"

#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "office/uno/UnoOffice.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <future>
#include <thread>

namespace quvena::testing {
namespace {

using namespace std::chrono_literals;

class VisibleOfficeTest : public VisibleOfficeFixture {
protected:
    VisibleOfficeTest() : VisibleOfficeFixture(QStringLiteral("quvena_visible_test")) {}
    void SetUp() override {
        VisibleOfficeFixture::SetUp();
        if (notStarted())
            return;
        app->openWorkbookCopy(
            files.writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数"), QStringLiteral("J")}));
    }

    OfficeFiles files;
};

TEST_F(VisibleOfficeTest, AnOfficeWeStartShowsNothingUntilAsked) {
    EXPECT_FALSE(app->isVisible());
    app->setVisible(true);
    EXPECT_TRUE(app->isVisible());
    // A workbook opened while the application is visible shows as well; attaching again sees it.
    app->openWorkbookCopy(files.writeWorkbook(QStringLiteral("第二.fods"), {QStringLiteral("参数")}));
    EXPECT_TRUE(backend->attachSpreadsheet()->isVisible());
    app->setVisible(false);
    EXPECT_FALSE(app->isVisible());

    auto word = backend->startWordProcessor();
    word->addDocument(files.writeDocument(QStringLiteral("模板.fodt"), {QStringLiteral("文字{gd}")}));
    EXPECT_FALSE(word->isVisible());
    word->setVisible(true);
    EXPECT_TRUE(word->isVisible());
    word->setDisplayStatusBar(false);
    EXPECT_FALSE(word->isStatusBarDisplayed());
    word->setDisplayStatusBar(true);
    EXPECT_TRUE(word->isStatusBarDisplayed());
}

// In an office the user sees, a backend whose documents stay hidden opens its workbook copy and
// its document without showing either, also when its word processor is made visible; an
// ordinary backend on the same office shows its document.
TEST_F(VisibleOfficeTest, DocumentsThatStayHiddenAreNeverShownInAVisibleOffice) {
    app->setVisible(true);
    ASSERT_EQ(backend->shownDocumentCount(), 1);
    for (const bool stayHidden : {true, false}) {
        SCOPED_TRACE(stayHidden ? "documents stay hidden" : "ordinary");
        const int shownBefore = backend->shownDocumentCount();
        auto other = attachingBackend(stayHidden);
        auto spreadsheet = other->attachSpreadsheet();
        ASSERT_TRUE(spreadsheet->isVisible());
        spreadsheet->openWorkbookCopy(files.writeWorkbook(QStringLiteral("副本.fods"), {QStringLiteral("参数")}));
        EXPECT_EQ(backend->shownDocumentCount(), shownBefore + (stayHidden ? 0 : 1));
        auto word = other->startWordProcessor();
        word->addDocument(files.writeDocument(QStringLiteral("报告模板.fodt"), {QStringLiteral("文字{gd}")}));
        word->setScreenUpdating(false);
        word->setVisible(true);
        word->setScreenUpdating(true);
        EXPECT_EQ(backend->shownDocumentCount(), shownBefore + (stayHidden ? 0 : 2));
    }
}

// quvena report attached to an office the user sees: neither the workbook copy nor the report
// shows at any moment of the call.
TEST_F(VisibleOfficeTest, TheCommandLineShowsNothingInTheUsersOffice) {
    app->setVisible(true);
    const int shownBefore = backend->shownDocumentCount();
    QTemporaryDir output;
    QProcess cli;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUVENA_OFFICE_PIPE"), pipeName);
    cli.setProcessEnvironment(environment);
    cli.start(QStringLiteral(QUVENA_CLI_EXECUTABLE),
              {QStringLiteral("report"), QStringLiteral("设立报告"),
               QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls"), QStringLiteral("-o"),
               output.filePath(QStringLiteral("设立报告.odt"))});
    ASSERT_TRUE(cli.waitForStarted());
    int mostShown = shownBefore;
    while (!cli.waitForFinished(20))
        mostShown = std::max(mostShown, backend->shownDocumentCount());
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    EXPECT_TRUE(QFileInfo::exists(output.filePath(QStringLiteral("设立报告.odt"))));
    mostShown = std::max(mostShown, backend->shownDocumentCount());
    EXPECT_EQ(mostShown, shownBefore);
}

// Reports made as the desktop program makes them, into windows of their own, and closed again
// leave the office with the documents and frames it had before: every frame we create for a
// document goes with it, and a template that gives no text document leaves nothing open.
TEST_F(VisibleOfficeTest, ReportsMadeAndClosedLeaveNoDocumentOrFrameBehind) {
    office::SpreadsheetSession excel(*backend);
    office::WordSession word(*backend);
    ScriptedMessages user;
    office::NoDialogHost dialogs;
    office::Environment env{excel, word, office::Settings{}, user, dialogs, programFolder()};
    excel.app().setVisible(true);
    const int documentsBefore = backend->documentCount();
    const int framesBefore = backend->frameCount();
    for (int made = 1; made <= 3; ++made) {
        SCOPED_TRACE(made);
        excel.app().openWorkbookCopy(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls"));
        runReport(env, "establishment");
        ASSERT_TRUE(word.app().hasDocument());
        EXPECT_EQ(backend->frameCount(), framesBefore + 2);
        word.app().closeDocument();
        excel.app().closeActiveWorkbook();
        EXPECT_EQ(backend->documentCount(), documentsBefore);
        EXPECT_EQ(backend->frameCount(), framesBefore);
    }
    // A workbook named as the report's template loads, but is no document to fill.
    const QString workbook = files.writeWorkbook(QStringLiteral("不是文档.fods"), {QStringLiteral("参数")});
    EXPECT_THROW(backend->startWordProcessor()->addDocument(workbook), office::OfficeError);
    EXPECT_EQ(backend->documentCount(), documentsBefore);
    EXPECT_EQ(backend->frameCount(), framesBefore);
}

TEST_F(VisibleOfficeTest, ThePrintPreviewReturnsWhenItIsClosed) {
    std::promise<bool> done;
    auto finished = done.get_future();
    std::thread preview([&] {
        try {
            app->printPreview(QStringLiteral("j"));
            done.set_value(true);
        } catch (const office::OfficeError&) {
            done.set_value(false);
        }
    });
    EXPECT_EQ(finished.wait_for(1500ms), std::future_status::timeout) << "the preview did not wait for its end";
    backend->closeAllDocuments(); // the user closes the window with the preview
    const bool returned = finished.wait_for(20s) == std::future_status::ready;
    EXPECT_TRUE(returned);
    if (!returned)
        backend->killStartedOffice(); // so that the thread can end
    preview.join();
}

} // namespace
} // namespace quvena::testing
