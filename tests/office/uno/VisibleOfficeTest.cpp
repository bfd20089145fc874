// An office with a screen (a virtual X server): visibility of the windows and the modal print
// preview. Skipped where there is no display.
#include "OfficeFiles.h"
#include "TestOffice.h"

#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/WordProcessor.h"
#include "office/uno/UnoOffice.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include <unistd.h>

namespace quvena::testing {
namespace {

using namespace std::chrono_literals;

class VisibleOfficeTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            GTEST_SKIP() << "no X display";
        office::UnoOfficeOptions options;
        options.pipeName = QStringLiteral("quvena_visible_test_%1").arg(getpid());
        options.profileUrl = seedOfficeProfile(profile.path());
        options.ownStartedOffice = true; // invisible, not headless
        backend = office::makeUnoOfficeBackend(options);
        app = backend->startSpreadsheet();
        app->openWorkbookCopy(
            files.writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数"), QStringLiteral("J")}));
    }
    void TearDown() override {
        app.reset();
        if (backend)
            backend->terminateStartedOffice();
    }

    QTemporaryDir profile;
    OfficeFiles files;
    std::unique_ptr<office::UnoOfficeBackend> backend;
    std::shared_ptr<office::Spreadsheet> app;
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
