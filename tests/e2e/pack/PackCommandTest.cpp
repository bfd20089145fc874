// 项目 → 生成全套资料 as the tool window runs it, on the real office: the active workbook as it
// stands, into a new folder inside the chosen one, nothing left open.
#include "OwnDataFolder.h"
#include "TestDoubles.h"
#include "TestOffice.h"

#include "office/CellValue.h"
#include "office/OfficeBackend.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "pack/PackCommands.h"
#include "ports/Environment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace quvena::testing {
namespace {

class FolderChoosingDialogs : public RecordingDialogs {
public:
    QString folder;
    QStringList asked;
    QString chooseFolder(const QString& title) override {
        asked << title;
        return folder;
    }
};

class PackCommand : public ::testing::Test {
protected:
    void SetUp() override {
        if (!QFile::exists(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls")))
            GTEST_SKIP() << "the templates and samples are not built";
        TestOffice::instance().closeAllDocuments();
    }
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    // The packs made are recorded in a register of this case's own.
    OwnDataFolder dataFolder;
    office::SpreadsheetSession excel{TestOffice::instance().backend()};
    office::WordSession word{TestOffice::instance().backend()};
    ScriptedMessages user;
    FolderChoosingDialogs dialogs;
    office::Environment env{excel, word, office::Settings{}, user, dialogs, programFolder()};
    QTemporaryDir chosen{QDir::tempPath() + QStringLiteral("/quvena-选择-XXXXXX")};
};

TEST_F(PackCommand, PacksTheWorkbookAsItStandsIntoANewFolderAndLeavesOnlyTheWorkbookOpen) {
    excel.app().openWorkbookCopy(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls"));
    // An edit the user has not saved goes into the pack.
    excel.app().unprotectSheet(QStringLiteral("参数"), office::Settings::defaultProtectionPassword());
    excel.app().setCellValue(QStringLiteral("参数"), QStringLiteral("E15"), QStringLiteral("2025年3月19日"));
    const int documents = TestOffice::instance().documentCount();
    dialogs.folder = chosen.path();

    pack::MakePack(env);
    const QString first = QDir(chosen.path()).filePath(QStringLiteral("华信达验字〔2025〕第021号_全套资料"));
    ASSERT_TRUE(QFile::exists(QDir(first).filePath(QStringLiteral("manifest.json"))))
        << user.texts.join(u'\n').toStdString();
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(user.texts.last().startsWith(QStringLiteral("全套资料已生成"))) << user.texts.last().toStdString();
    EXPECT_TRUE(user.texts.last().contains(first)) << user.texts.last().toStdString();
    EXPECT_TRUE(user.progress.contains(QStringLiteral("正在生成全套资料：银行询证函…")))
        << user.progress.join(u'|').toStdString();
    // The workbook stays as it was, edit included, and nothing the pack made is open.
    EXPECT_EQ(TestOffice::instance().documentCount(), documents);
    EXPECT_EQ(office::toText(excel.app().cellValue(QStringLiteral("参数"), QStringLiteral("E15"))),
              QStringLiteral("2025年3月19日"));
    {
        auto reader = TestOffice::instance().backend().startWordProcessor();
        reader->addDocument(QDir(first).filePath(QStringLiteral("华信达验字〔2025〕第021号_验资报告.docx")));
        EXPECT_TRUE(reader->documentText().contains(QStringLiteral("于2025年3月19日缴存")))
            << reader->documentText().toStdString();
        reader->closeDocument();
    }

    // Once more: a folder of its own beside the first, which stays as it was.
    const QStringList firstFiles = QDir(first).entryList(QDir::Files);
    pack::MakePack(env);
    const QString second = QDir(chosen.path()).filePath(QStringLiteral("华信达验字〔2025〕第021号_全套资料（2）"));
    EXPECT_TRUE(QFile::exists(QDir(second).filePath(QStringLiteral("manifest.json"))));
    EXPECT_EQ(QDir(first).entryList(QDir::Files), firstFiles);
}

TEST_F(PackCommand, NoFolderChosenOrNoProjectWorkbookMakesNothing) {
    excel.app().openWorkbookCopy(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls"));
    pack::MakePack(env); // the chooser cancelled
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(QDir(chosen.path()).isEmpty());
    EXPECT_TRUE(user.texts.isEmpty()) << user.texts.join(u'\n').toStdString();

    TestOffice::instance().closeAllDocuments();
    excel.app().openWorkbook(programFolder() + QStringLiteral("/Quvena验资.xlt"));
    excel.app().unprotectSheet(QStringLiteral("slzz"), office::Settings::defaultProtectionPassword());
    excel.app().setCellValue(QStringLiteral("slzz"), QStringLiteral("A1"), QStringLiteral("别的表格"));
    dialogs.folder = chosen.path();
    pack::MakePack(env);
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(user.texts.last().startsWith(QStringLiteral("非标准验资项目表格"))) << user.texts.last().toStdString();
    EXPECT_TRUE(QDir(chosen.path()).isEmpty());
}

} // namespace
} // namespace quvena::testing
