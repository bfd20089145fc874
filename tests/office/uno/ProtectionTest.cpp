// Sheet and workbook protection, refused where the spreadsheet application refuses.
#include "WorkbookFixture.h"

#include "office/OfficeError.h"

namespace quvena::testing {
namespace {

using office::CellValue;
using office::OfficeError;
using office::SheetVisibility;

const QString kPassword = QStringLiteral("密码tavu");

// The three sheets let a test protect one and check that another is unaffected. B2 is the unlocked
// cell in these tests; A1 and D9 stand for locked ones.
class ProtectionTest : public WorkbookFixture {
protected:
    ProtectionTest() : WorkbookFixture({QStringLiteral("参数"), QStringLiteral("J"), QStringLiteral("底稿归档参数")}) {}
};

TEST_F(ProtectionTest, AProtectedSheetRefusesWritesToLockedCellsOnly) {
    // Protected as "j" and asked about as "J": the sheet is found without regard to case.
    app->protectSheet(QStringLiteral("j"), kPassword);
    EXPECT_TRUE(app->isSheetProtected(QStringLiteral("J")));
    EXPECT_THROW(app->setCellValue(QStringLiteral("J"), QStringLiteral("A1"), QStringLiteral("x")), OfficeError);
    EXPECT_THROW(app->setCellValue(QStringLiteral("J"), QStringLiteral("D9"), QStringLiteral("=1+1")), OfficeError);
    // The refusal must come before the write: an exception alone would not show that the cell kept
    // its old content.
    EXPECT_TRUE(app->cellValue(QStringLiteral("J"), QStringLiteral("A1")).isEmpty());
    app->setCellValue(QStringLiteral("J"), QStringLiteral("B2"), QStringLiteral("未锁定")); // unlocked cell
    EXPECT_EQ(app->cellValue(QStringLiteral("J"), QStringLiteral("B2")), CellValue::fromText(QStringLiteral("未锁定")));
    // Other sheets stay writable; formatting stays allowed on the protected one.
    app->setCellValue(QStringLiteral("参数"), QStringLiteral("A1"), QStringLiteral("x"));
    // There is no expectation here because an exception from the call would itself fail the test.
    app->setFontColorIndex(QStringLiteral("J"), QStringLiteral("A1"), 3);
}

// A batch reads each sheet's protection once; it still refuses exactly the locked cells.
TEST_F(ProtectionTest, ABatchRefusesTheLockedCellsOfAProtectedSheetOnly) {
    app->protectSheet(QStringLiteral("J"), kPassword);
    // Unlike the single write, a batch does not throw for a locked cell. It answers with one flag
    // for each entry, in the order given, and goes on with the entries after a refused one.
    const std::vector<bool> done = app->setCellValues({
        {QStringLiteral("J"), QStringLiteral("A1"), QStringLiteral("x")},
        {QStringLiteral("J"), QStringLiteral("B2"), QStringLiteral("未锁定")},
        {QStringLiteral("参数"), QStringLiteral("A1"), QStringLiteral("=1+1")},
        {QStringLiteral("J"), QStringLiteral("D9"), QStringLiteral("=1+1")},
    });
    // A1 and D9 on J are locked and give false; B2 on J is unlocked and the third entry is on an
    // unprotected sheet, so both give true.
    EXPECT_EQ(done, (std::vector<bool>{false, true, true, false}));
    EXPECT_TRUE(app->cellValue(QStringLiteral("J"), QStringLiteral("A1")).isEmpty());
    EXPECT_TRUE(app->cellValue(QStringLiteral("J"), QStringLiteral("D9")).isEmpty());
    EXPECT_EQ(app->cellValue(QStringLiteral("J"), QStringLiteral("B2")), CellValue::fromText(QStringLiteral("未锁定")));
    // The entry that follows a refused one was really carried out as a formula: 1+1 reads back as
    // the number 2.
    EXPECT_EQ(app->cellValue(QStringLiteral("参数"), QStringLiteral("A1")), CellValue::fromNumber(2));
}

TEST_F(ProtectionTest, AWrongPasswordFailsAndTheProtectionStays) {
    app->protectSheet(QStringLiteral("J"), kPassword);
    app->protectSheet(QStringLiteral("J"), QStringLiteral("另一个")); // again: no failure, the password stays
    EXPECT_THROW(app->unprotectSheet(QStringLiteral("J"), QStringLiteral("错误")), OfficeError);
    EXPECT_TRUE(app->isSheetProtected(QStringLiteral("J")));
    // The first password still opens the sheet, which proves that the second protectSheet call did
    // not replace it.
    app->unprotectSheet(QStringLiteral("J"), kPassword);
    EXPECT_FALSE(app->isSheetProtected(QStringLiteral("J")));
    app->unprotectSheet(QStringLiteral("J"), QStringLiteral("错误")); // unprotected: no failure
    // A1 is a locked cell, so this write succeeds only because the protection is gone.
    app->setCellValue(QStringLiteral("J"), QStringLiteral("A1"), QStringLiteral("x"));
}

TEST_F(ProtectionTest, AProtectedSheetKeepsItsColumns) {
    // The selection is made before protecting, since the width and auto-fit calls below take no
    // sheet or range and act on whatever is selected.
    app->selectSheet(QStringLiteral("J"));
    app->selectRange(QStringLiteral("B1"));
    app->protectSheet(QStringLiteral("J"), kPassword);
    EXPECT_THROW(app->setColumnsHidden(QStringLiteral("J"), QStringLiteral("d:e"), true), OfficeError);
    EXPECT_FALSE(app->columnsHidden(QStringLiteral("J"), QStringLiteral("D:E")));
    // Taken before the two refused calls and compared after them, so a call that throws but has
    // already resized column B is caught.
    const double width = app->columnWidth(QStringLiteral("J"), QStringLiteral("B"));
    EXPECT_THROW(app->setSelectionColumnWidth(QStringLiteral("20")), OfficeError);
    EXPECT_THROW(app->autoFitSelectionColumns(), OfficeError);
    EXPECT_DOUBLE_EQ(app->columnWidth(QStringLiteral("J"), QStringLiteral("B")), width);
}

// Checks that a missing sheet is refused and that the setting leaves the sheet's protection on. It
// does not try to select a locked cell.
TEST_F(ProtectionTest, SelectionOfUnlockedCellsOnly) {
    EXPECT_THROW(app->setSelectionUnlockedOnly(QStringLiteral("无此表")), OfficeError);
    app->protectSheet(QStringLiteral("J"), kPassword);
    app->setSelectionUnlockedOnly(QStringLiteral("j"));
    EXPECT_TRUE(app->isSheetProtected(QStringLiteral("J")));
}

TEST_F(ProtectionTest, AStructureProtectedWorkbookKeepsItsSheets) {
    // Hidden before the structure is protected, so that both directions can be tried afterwards:
    // showing a hidden sheet and hiding a visible one.
    app->setSheetVisible(QStringLiteral("底稿归档参数"), false);
    app->protectWorkbook(kPassword);
    EXPECT_TRUE(app->isWorkbookProtected());
    EXPECT_THROW(app->setSheetVisible(QStringLiteral("底稿归档参数"), true), OfficeError);
    EXPECT_THROW(app->setSheetVisible(QStringLiteral("J"), false), OfficeError);
    // Both sheets keep the state they had before the refused calls.
    EXPECT_EQ(app->sheetVisibility(QStringLiteral("底稿归档参数")), SheetVisibility::Hidden);
    EXPECT_EQ(app->sheetVisibility(QStringLiteral("J")), SheetVisibility::Visible);
    // Cells stay writable: structure protection guards the sheets, not their contents.
    app->setCellValue(QStringLiteral("J"), QStringLiteral("A1"), QStringLiteral("x"));

    // A wrong password must throw and also leave the protection on, just as for a sheet.
    EXPECT_THROW(app->unprotectWorkbook(QStringLiteral("错误")), OfficeError);
    EXPECT_TRUE(app->isWorkbookProtected());
    app->unprotectWorkbook(kPassword);
    EXPECT_FALSE(app->isWorkbookProtected());
    // The same call that threw under protection now goes through.
    app->setSheetVisible(QStringLiteral("底稿归档参数"), true);
}

// Stores the protected workbook as an xlt file, opens that file, and repeats the checks there:
// locked cells refuse, a wrong password fails, and the original passwords still open both
// protections.
TEST_F(ProtectionTest, AnXltTemplateKeepsSheetAndWorkbookProtectionWithThePassword) {
    app->protectSheet(QStringLiteral("J"), kPassword);
    app->setSelectionUnlockedOnly(QStringLiteral("J"));
    app->protectWorkbook(kPassword);
    const QString xlt = files.path(QStringLiteral("验资模板.xlt"));
    app->storeActiveWorkbookAs(xlt);

    app->openWorkbook(xlt);
    // Two, because the workbook stored above stays open beside the one just read from the file.
    EXPECT_EQ(app->workbookCount(), 2);
    EXPECT_TRUE(app->isSheetProtected(QStringLiteral("J")));
    EXPECT_TRUE(app->isWorkbookProtected());
    EXPECT_THROW(app->setCellValue(QStringLiteral("J"), QStringLiteral("A1"), QStringLiteral("x")), OfficeError);
    EXPECT_THROW(app->unprotectSheet(QStringLiteral("J"), QStringLiteral("错误")), OfficeError);
    // Sheet and workbook protection are lifted separately, each with its own call; the last write
    // then reaches the locked cell A1.
    app->unprotectSheet(QStringLiteral("J"), kPassword);
    app->unprotectWorkbook(kPassword);
    app->setCellValue(QStringLiteral("J"), QStringLiteral("A1"), QStringLiteral("x"));
}

} // namespace
} // namespace quvena::testing
