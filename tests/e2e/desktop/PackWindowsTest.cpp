// 项目 → 生成全套资料 in an office the user sees: the pack goes to its folder and nothing of it shows
// on the screen meanwhile; afterwards the office shows the documents of the other commands as before.
#include "DesktopOffice.h"
#include "QStringPrinter.h"
#include "WaitFor.h"

#include "office/Spreadsheet.h"
#include "office/WordProcessor.h"
#include "pack/PackCommands.h"
#include "types/VerificationType.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quvena::testing {
namespace {

class PackInAShownOffice : public DesktopOffice {
protected:
    FolderChoosingDialogs dialogs;
};

TEST_F(PackInAShownOffice, ShowsNoWindowWhileItIsMadeAndTheNextReportShowsAgain) {
    if (!QFile::exists(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls")))
        GTEST_SKIP() << "the templates and samples are not built";
    app->openWorkbookCopy(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls"));
    app->setVisible(true);
    ASSERT_TRUE(waitFor([&] { return shownOfficeClients().size() == 1; })) << "the workbook did not show";
    office::Environment& desktop = program(dialogs);
    const int documents = backend->documentCount();
    const QTemporaryDir chosen;
    dialogs.folder = chosen.path();

    X11ShownWindows windows;
    ASSERT_TRUE(windows.watching());
    pack::MakePack(desktop);
    const QString made = QDir(chosen.path()).filePath(QStringLiteral("华信达验字〔2025〕第021号_全套资料"));
    ASSERT_TRUE(QFile::exists(QDir(made).filePath(QStringLiteral("华信达验字〔2025〕第021号_验资报告.pdf"))))
        << user.texts.join(u'\n').toStdString();
    EXPECT_EQ(windows.shown(), QStringList()) << "windows shown while the pack was made";
    EXPECT_EQ(backend->documentCount(), documents);
    EXPECT_EQ(backend->shownDocumentCount(), 1);

    // A document of a command that shows its work shows as ever.
    word->startNew();
    word->app().addDocument(desktop.templateFile(types::kDocumentListTemplate));
    word->app().setVisible(true);
    EXPECT_TRUE(waitFor([&] { return shownOfficeClients().size() == 2; })) << "the document did not show";
    EXPECT_FALSE(windows.shown().isEmpty());
}

} // namespace
} // namespace quvena::testing
