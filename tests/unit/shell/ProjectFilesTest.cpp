/*
 * Runs the commands that create and open projects and show the document list against a fake
 * office, then reads the state and the call log the fake kept. Every test builds its own
 * ShellHarness, and templates, dialog answers and failures have to be set before the command runs.
 * A harness on its own has no running office and so stands for a cold start;
 * runningOfficeWithProject() adds a visible one with a single project workbook open.
 */
#include "tools/ProjectFiles.h"

#include "ShellTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;

namespace {

// The folder is the harness's kProgramFolder written out, so a change to that constant has to be
// repeated here.
const QString kDocumentList = QStringLiteral("/程序目录/需提供资料清单.dot");

TEST(NewProject, TwiceGivesTwoNewWorkbooksFromTheTemplate) {
    ShellHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    // The harness makes the office visible, so it is hidden first; otherwise the check for
    // visibility below would prove nothing.
    office.visible = false;
    tools::NewProject(harness.env);
    tools::NewProject(harness.env);
    // One project workbook from the harness plus the two new ones. The new ones sit at positions 1
    // and 2, and their empty paths show that they are not the template itself opened for editing.
    EXPECT_EQ(office.workbookCount(), 3);
    EXPECT_TRUE(office.workbooks[1].path.isEmpty());
    EXPECT_TRUE(office.workbooks[2].path.isEmpty());
    EXPECT_EQ(office.calls.count(u"openWorkbook /程序目录/Quvena验资.xlt"), 2);
    EXPECT_TRUE(office.visible);
    EXPECT_EQ(harness.backend.spreadsheetsStarted, 0);
}

TEST(NewProject, FromAColdStartStartsAnOfficeAndShowsTheNewWorkbook) {
    ShellHarness harness;
    tools::NewProject(harness.env);
    ASSERT_TRUE(harness.backend.running);
    EXPECT_EQ(harness.backend.spreadsheetsStarted, 1);
    EXPECT_EQ(harness.backend.running->workbookCount(), 1);
    EXPECT_TRUE(harness.backend.running->visible);
}

TEST(NewProject, AMissingTemplateStillShowsTheOffice) {
    ShellHarness harness;
    // Removes the workbook template that the harness constructor registered. The office is still
    // started and shown, only with no workbook in it.
    harness.backend.workbookFiles.clear();
    tools::NewProject(harness.env);
    EXPECT_EQ(harness.backend.running->workbookCount(), 0);
    EXPECT_TRUE(harness.backend.running->visible);
}

TEST(OpenProjectFile, ShowsTheOfficeThenItsOwnOpenDialog) {
    ShellHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    office.visible = false;
    tools::OpenProjectFile(harness.env);
    EXPECT_TRUE(office.visible);
    EXPECT_EQ(office.openDialogShown, 1);
    // indexOf() gives -1 for an entry that is not in the log, which would also count as earlier,
    // so this order check relies on the visibility check above.
    EXPECT_LT(office.calls.indexOf(u"setVisible true"), office.calls.indexOf(u"chooseFileToOpen"));
    EXPECT_EQ(office.workbookCount(), 1); // a cancelled dialog changes nothing else
}

TEST(OpenProjectFile, AFailingShowStillOpensTheDialog) {
    ShellHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    // Only setVisible fails; every other operation, the dialog included, goes on working.
    office.failWhen = [](const QString& operation, const QString&) { return operation == u"setVisible"; };
    tools::OpenProjectFile(harness.env);
    EXPECT_EQ(office.openDialogShown, 1);
}

// A shipped sample opens as a new untitled copy, so that saving it asks for a new name; every
// other file opens as itself. The samples lie in examples/ of the data folder when installed,
// beside the program folder in the build tree.
TEST(OpenProjectFile, ShippedSamplesOpenAsUntitledCopiesOtherFilesAsThemselves) {
    QTemporaryDir root;
    struct Case {
        const char* programFolder;
        const char* chosen;
        bool copy;
    };
    // Two cases guard against comparing paths as plain text: "examples/../项目.xls" begins with the
    // samples folder but leads out of it, and "examples2" merely starts with the same letters.
    // Both have to open as themselves.
    const Case cases[] = {
        {"share/quvena", "share/quvena/examples/设立示例.xls", true},
        {"share/quvena", "share/quvena/examples/旧版/增资示例.xls", true},
        {"share/quvena", "share/quvena/examples/../项目.xls", false},
        {"share/quvena", "share/quvena/examples2/设立示例.xls", false},
        {"share/quvena", "文档/设立示例.xls", false},
        {"build/bin", "build/examples/设立示例.xls", true},
        {"build/bin", "build/bin/设立示例.xls", false},
    };
    // A path through "examples/.." may be usable only while examples exists, so the folder is made
    // up front and no case depends on an earlier one having created it.
    QDir().mkpath(root.filePath(QStringLiteral("share/quvena/examples")));
    for (const Case& c : cases) {
        const QString chosen = root.filePath(QString::fromUtf8(c.chosen));
        SCOPED_TRACE(chosen.toStdString());
        QDir().mkpath(root.filePath(QString::fromUtf8(c.programFolder)));
        QDir().mkpath(QFileInfo(chosen).absolutePath());
        // The file on disk stays empty, since it only has to exist; the workbook contents come
        // from the fake's own entry under the same path.
        QFile file(chosen);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();

        // A new harness for each case keeps the count below at two: the project workbook and the
        // chosen file.
        ShellHarness harness;
        harness.env.programFolder = root.filePath(QString::fromUtf8(c.programFolder));
        FakeSpreadsheet& office = harness.runningOfficeWithProject();
        office.files.insert(chosen, projectWorkbook());
        office.fileChosenInDialog = chosen;
        tools::OpenProjectFile(harness.env);
        ASSERT_EQ(office.workbookCount(), 2);
        EXPECT_EQ(office.calls.contains((c.copy ? u"openWorkbookCopy "_qs : u"openWorkbook "_qs) + chosen), true)
            << office.calls.join(u'|').toStdString();
        // An untitled copy has no path, while a file opened as itself keeps one.
        EXPECT_EQ(office.activeWorkbook().path.isEmpty(), c.copy);
    }
}

TEST(ShowDocumentList, EachCallStartsANewWordProcessorWithAnUnsavedDocumentShown) {
    ShellHarness harness;
    harness.backend.documentTemplates.insert(kDocumentList, FakeDocument::fromMarkedText("需提供资料清单"));
    tools::ShowDocumentList(harness.env);
    tools::ShowDocumentList(harness.env);
    ASSERT_EQ(harness.backend.wordInstances.size(), 2u);
    for (const auto& word : harness.backend.wordInstances) {
        EXPECT_TRUE(word->documentAdded);
        EXPECT_TRUE(word->visible);
        EXPECT_TRUE(word->storedPaths.isEmpty());
        // Adding the document is the first call each instance receives, so the window is not shown
        // before the list is in it.
        EXPECT_EQ(word->calls.front(), QStringLiteral("addDocument ") + kDocumentList);
    }
    // The session refers to the latest instance, so after two calls the first one is no longer
    // reachable through it.
    EXPECT_EQ(&harness.word.app(), harness.backend.lastWord());
}

TEST(ShowDocumentList, AMissingTemplateEndsTheCommandWithTheNewInstanceInvisible) {
    ShellHarness harness;
    EXPECT_NO_THROW(tools::ShowDocumentList(harness.env));
    ASSERT_EQ(harness.backend.wordInstances.size(), 1u);
    EXPECT_FALSE(harness.backend.lastWord()->visible);
    // The visible flag alone would also be false after showing and hiding again; the log rules out
    // that the empty window appeared at all.
    EXPECT_FALSE(harness.backend.lastWord()->calls.contains(u"setVisible true"));
    EXPECT_TRUE(harness.messages.shown.empty());
}

TEST(ShowDocumentList, NamesTheClientAndTheFirmOfTheProjectWorkbookOrLeavesLinesToFillIn) {
    const QString list = QStringLiteral("致：【委托单位】|会计师事务所：【会计师事务所】");
    const QString blank = QStringLiteral("＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿＿");
    {
        ShellHarness harness;
        FakeSpreadsheet& office = harness.runningOfficeWithProject();
        // The client's name is read from J!B38 and the firm's from J!B41; each replaces its
        // bracketed mark in the template.
        FakeSheet& j = office.activeWorkbook().addSheet(QStringLiteral("J"));
        j.putText("B38", QStringLiteral("甲有限公司（筹）"));
        j.putText("B41", QStringLiteral("乙会计师事务所（特殊普通合伙）"));
        harness.backend.documentTemplates.insert(kDocumentList, FakeDocument::fromMarkedText(list));
        tools::ShowDocumentList(harness.env);
        EXPECT_EQ(harness.backend.lastWord()->document.text,
                  QStringLiteral("致：甲有限公司（筹）|会计师事务所：乙会计师事务所（特殊普通合伙）"));
        // The names are the list as made: nothing to undo, and the user's edits recorded.
        EXPECT_EQ(harness.backend.lastWord()->undoSteps, QStringList());
        EXPECT_TRUE(harness.backend.lastWord()->undoRecording);
    }
    {
        // A foreign workbook gives its names to nobody; no office at all starts none.
        ShellHarness harness;
        FakeSpreadsheet& office = harness.runningOfficeWithProject();
        // Overwriting the marker in slzz!A1 is all that makes this workbook foreign. J!B38 is
        // filled in on purpose, so that a name read without checking the marker would show up in
        // the list.
        office.activeWorkbook().sheet(QStringLiteral("slzz")).putText("A1", QStringLiteral("别的工作簿"));
        office.activeWorkbook().addSheet(QStringLiteral("J")).putText("B38", QStringLiteral("不该出现"));
        harness.backend.documentTemplates.insert(kDocumentList, FakeDocument::fromMarkedText(list));
        tools::ShowDocumentList(harness.env);
        EXPECT_EQ(harness.backend.lastWord()->document.text,
                  QStringLiteral("致：") + blank + "|会计师事务所：" + blank);
    }
    {
        ShellHarness harness;
        harness.backend.documentTemplates.insert(kDocumentList, FakeDocument::fromMarkedText(list));
        tools::ShowDocumentList(harness.env);
        EXPECT_EQ(harness.backend.lastWord()->document.text,
                  QStringLiteral("致：") + blank + "|会计师事务所：" + blank);
        EXPECT_EQ(harness.backend.spreadsheetsStarted, 0);
    }
}

} // namespace
