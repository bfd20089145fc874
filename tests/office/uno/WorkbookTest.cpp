// Opening, storing and printing workbooks.
#include "WorkbookFixture.h"

#include "office/OfficeError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace quvena::testing {
namespace {

using office::CellValue;
using office::OfficeError;

// Drives the spreadsheet operations for opening, storing and printing against the test office.
// Each test starts with the fixture's untitled copy of a three-sheet workbook, so counts begin at
// one and that copy has no file of its own. Calls through app act on the active workbook, which
// makes the order of calls matter: opening a file makes it active, while storing writes a file and
// leaves the active workbook in place. Tests that close all documents midway must open one again
// before app can store or read.
class WorkbookTest : public WorkbookFixture {
protected:
    WorkbookTest() : WorkbookFixture({QStringLiteral("参数"), QStringLiteral("slzz"), QStringLiteral("J")}) {}
};

TEST_F(WorkbookTest, ATemplateOpensAsANewWorkbookMadeActive) {
    app->setCellValue(QStringLiteral("slzz"), QStringLiteral("A1"), QStringLiteral("验资标记"));
    const QString xlt = files.path(QStringLiteral("Quvena验资.xlt"));
    app->storeActiveWorkbookAs(xlt);
    // Changed after the template was stored, so the check below can tell a workbook made from the
    // template from this one, which is still open.
    app->setCellValue(QStringLiteral("slzz"), QStringLiteral("A1"), QStringLiteral("第一个"));

    app->openWorkbook(xlt);
    app->openWorkbook(xlt); // a template opens anew every time
    // The fixture's copy plus one workbook for each of the two calls: 1 + 2 = 3.
    EXPECT_EQ(app->workbookCount(), 3);
    // The sheet was created as slzz and the cell filled as A1; finding them as SLZZ and a1 shows
    // that neither lookup depends on case.
    EXPECT_EQ(app->cellValue(QStringLiteral("SLZZ"), QStringLiteral("a1")),
              CellValue::fromText(QStringLiteral("验资标记")));
    app->setCellValue(QStringLiteral("slzz"), QStringLiteral("A1"), QStringLiteral("改动"));
    app->storeActiveWorkbookAs(files.path(QStringLiteral("副本.ods")));

    app->openWorkbookCopy(xlt); // the template itself was never changed
    EXPECT_EQ(app->cellValue(QStringLiteral("slzz"), QStringLiteral("A1")),
              CellValue::fromText(QStringLiteral("验资标记")));
}

TEST_F(WorkbookTest, OtherFilesOpenAsThemselves) {
    EXPECT_TRUE(app->hasActiveWorkbook());
    // The fixture opened only a copy of this file, so opening the file itself adds a second
    // workbook.
    app->openWorkbook(workbook);
    EXPECT_EQ(app->workbookCount(), 2);
    app->setCellValue(QStringLiteral("J"), QStringLiteral("A1"), QStringLiteral("文件本身"));
    app->openWorkbookCopy(workbook);
    // The copy is read from the stored file, so the unsaved edit made in the other workbook does
    // not appear in it.
    EXPECT_TRUE(app->cellValue(QStringLiteral("J"), QStringLiteral("A1")).isEmpty());
    app->openWorkbook(workbook); // already open: made active again, not opened twice
    EXPECT_EQ(app->workbookCount(), 3);
    // The unsaved text is still there, so this is the same open workbook and not one loaded again
    // from disk.
    EXPECT_EQ(app->cellValue(QStringLiteral("J"), QStringLiteral("A1")),
              CellValue::fromText(QStringLiteral("文件本身")));
    EXPECT_EQ(app->sheetNames(), (QStringList{QStringLiteral("参数"), QStringLiteral("slzz"), QStringLiteral("J")}));
    EXPECT_THROW(app->openWorkbook(files.path(QStringLiteral("无此文件.xls"))), OfficeError);
    EXPECT_EQ(app->workbookCount(), 3);
}

// What 登记 asks of the workbook: the file it stands in, and whether it holds unsaved edits.
TEST_F(WorkbookTest, AWorkbookKnowsItsFileAndWhetherItChangedSinceItWasSaved) {
    EXPECT_TRUE(app->workbookLocation().isEmpty()); // the fixture's copy is untitled
    app->openWorkbook(workbook);
    EXPECT_EQ(app->workbookLocation(), QFileInfo(workbook).absoluteFilePath());
    EXPECT_FALSE(app->isWorkbookModified());
    app->setCellText(QStringLiteral("参数"), QStringLiteral("E16"), QStringLiteral("018"));
    EXPECT_TRUE(app->isWorkbookModified());
    // Storing a copy elsewhere saves nothing into the workbook's own file.
    app->storeActiveWorkbookAs(files.path(QStringLiteral("副本.ods")));
    EXPECT_TRUE(app->isWorkbookModified());
    EXPECT_EQ(app->workbookLocation(), QFileInfo(workbook).absoluteFilePath());
    const QString xlt = files.path(QStringLiteral("模板.xlt"));
    app->storeActiveWorkbookAs(xlt);
    app->openWorkbook(xlt);
    EXPECT_TRUE(app->workbookLocation().isEmpty()); // a template opens as a new workbook
}

TEST_F(WorkbookTest, StoresInTheFormatOfTheExtension) {
    app->setCellValue(QStringLiteral("J"), QStringLiteral("B3"), QStringLiteral("中文内容"));
    // Passed as text but entered as a number: the check below expects the number 12.5, not the
    // text.
    app->setCellValue(QStringLiteral("J"), QStringLiteral("C3"), QStringLiteral("12.5"));
    // Each pass stores what the pass before left, since app continues from a copy of the file just
    // written. The contents therefore go through all five formats in turn, and app still has a
    // workbook when the unknown extension is tried after the loop.
    for (const char16_t* name : {u"项目.xls", u"项目.xlsx", u"项目.ods", u"项目.ots", u"项目.xlt"}) {
        const QString path = files.path(QString::fromUtf16(name));
        app->storeActiveWorkbookAs(path);
        ASSERT_GT(QFileInfo(path).size(), 0) << path.toStdString();
        auto reader = TestOffice::instance().backend().attachSpreadsheet();
        reader->openWorkbookCopy(path);
        EXPECT_EQ(reader->cellValue(QStringLiteral("J"), QStringLiteral("B3")),
                  CellValue::fromText(QStringLiteral("中文内容")))
            << path.toStdString();
        EXPECT_EQ(reader->cellValue(QStringLiteral("J"), QStringLiteral("C3")), CellValue::fromNumber(12.5));
        TestOffice::instance().closeAllDocuments();
        app->openWorkbookCopy(path);
    }
    EXPECT_THROW(app->storeActiveWorkbookAs(files.path(QStringLiteral("项目.xyz"))), OfficeError);
}

// A workbook saved under another format's extension (a common slip when files are passed around)
// opens as what it holds, both as itself and as a copy.
TEST_F(WorkbookTest, AWorkbookOpensWhateverFormatItsNameSays) {
    app->setCellValue(QStringLiteral("J"), QStringLiteral("B3"), QStringLiteral("改了名的"));
    const struct {
        const char16_t* storedAs;
        const char16_t* renamedTo;
    } cases[] = {{u"甲.ods", u"甲.xls"}, {u"乙.xls", u"乙.xlsx"}, {u"丙.xlsx", u"丙.ods"}, {u"丁.xls", u"丁.xlt"}};
    for (const auto& each : cases) {
        const QString stored = files.path(QString::fromUtf16(each.storedAs));
        const QString renamed = files.path(QString::fromUtf16(each.renamedTo));
        app->storeActiveWorkbookAs(stored);
        // QFile::rename does not overwrite an existing file, so the new names must differ from
        // every file already in the folder.
        ASSERT_TRUE(QFile::rename(stored, renamed));
        auto reader = TestOffice::instance().backend().attachSpreadsheet();
        reader->openWorkbook(renamed);
        EXPECT_EQ(reader->cellValue(QStringLiteral("J"), QStringLiteral("B3")),
                  CellValue::fromText(QStringLiteral("改了名的")))
            << renamed.toStdString();
        reader->openWorkbookCopy(renamed);
        EXPECT_EQ(reader->cellValue(QStringLiteral("J"), QStringLiteral("B3")),
                  CellValue::fromText(QStringLiteral("改了名的")))
            << renamed.toStdString() << " (copy)";
        reader.reset();
        TestOffice::instance().closeAllDocuments();
        // Closing all documents took app's workbook too; the next case needs an active one to
        // store.
        app->openWorkbookCopy(renamed);
    }
}

TEST_F(WorkbookTest, PrintingWritesOnePdfPerPrintedSheet) {
    const QDir folder(TestOffice::instance().printFolder());
    const auto pdfs = [&] { return folder.entryList({QStringLiteral("*.pdf")}, QDir::Files).size(); };
    // Only the increase is checked, so PDFs already in the folder do not matter.
    const qsizetype before = pdfs();
    // Every sheet gets contents, so that printing more than the requested sheet would show up as
    // extra pages in the PDF.
    for (const QString& sheet : {QStringLiteral("参数"), QStringLiteral("slzz"), QStringLiteral("J")})
        app->setCellValue(sheet, QStringLiteral("A1"), QStringLiteral("打印内容"));
    // Asked for as j, yet the file read below is J.pdf: it carries the sheet's own name, not the
    // spelling of the request.
    app->printOut(QStringLiteral("j"));
    app->printOut(QStringLiteral("参数"));
    EXPECT_EQ(pdfs(), before + 2);
    QFile pdf(folder.filePath(QStringLiteral("J.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // Counts page objects only: "/Type /Page" matches, while "/Type /Pages", the node that groups
    // them, is ruled out by the lookahead.
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?!s)"));
    // Latin-1 turns each byte into one character, so the binary parts of the PDF cannot upset the
    // search.
    EXPECT_EQ(QString::fromLatin1(pdf.readAll()).count(page), 1) << "only the printed sheet, on one page";
    EXPECT_THROW(app->printOut(QStringLiteral("无此表")), OfficeError);
}

TEST_F(WorkbookTest, APrintPreviewNeedsAScreen) {
    // A headless office has nowhere to show the preview and nobody to close it.
    EXPECT_THROW(app->printPreview(QStringLiteral("J")), OfficeError);
    EXPECT_THROW(app->printPreview(QStringLiteral("无此表")), OfficeError);
}

TEST_F(WorkbookTest, TheOpenDialogOfAHeadlessOfficeOpensNothing) {
    // No screen: the dialog ends at once as cancelled.
    EXPECT_TRUE(app->chooseFileToOpen().isEmpty());
    // Only the fixture's copy is open, as before the dialog.
    EXPECT_EQ(app->workbookCount(), 1);
}

TEST_F(WorkbookTest, WithoutWorkbooksEveryOperationOnTheActiveOneFails) {
    TestOffice::instance().closeAllDocuments();
    // The two queries about what is open still answer without a workbook; the calls below that
    // need an active one throw instead.
    EXPECT_FALSE(app->hasActiveWorkbook());
    EXPECT_EQ(app->workbookCount(), 0);
    EXPECT_THROW(app->cellValue(QStringLiteral("J"), QStringLiteral("A1")), OfficeError);
    EXPECT_THROW(app->activeSheetName(), OfficeError);
    EXPECT_THROW(app->storeActiveWorkbookAs(files.path(QStringLiteral("空.xls"))), OfficeError);
}

} // namespace
} // namespace quvena::testing
