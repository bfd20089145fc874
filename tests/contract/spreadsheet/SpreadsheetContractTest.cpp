// What the commands rely on of a spreadsheet, run against both the in-memory office of the
// logic tests and the real one, so that the two cannot drift apart.
#include "ContractOffice.h"
#include "QStringPrinter.h"

#include "office/CellValue.h"
#include "office/OfficeError.h"

#include <gtest/gtest.h>

#include <ostream>

namespace quvena::testing {
namespace {

using office::CellValue;
using office::SheetVisibility;

// Goes beyond ASCII, so the protection tests also show that such a password is the same when
// protecting and unprotecting.
const QString kPassword = QStringLiteral("口令123");

// GoogleTest builds a new fixture for each test, so no workbook state passes from one to the next.
// The office comes from whichever makeContractOffice() is linked into the binary.
class SpreadsheetContract : public ::testing::Test {
protected:
    // Each test has to call this first, as app is null until then.
    void open(const QStringList& sheets) { app = office->openWorkbook(sheets); }

    // Declared before app so that it is destroyed after it: the spreadsheet is released while its
    // office still exists.
    std::unique_ptr<ContractOffice> office = makeContractOffice();
    std::shared_ptr<office::Spreadsheet> app;
};

// Writes through the lower-case sheet and cell names and reads through the upper-case ones, so
// both have to reach the same cell. Reading from an unknown sheet has to throw and not pass for an
// empty cell.
TEST_F(SpreadsheetContract, SheetNamesMatchWithoutRegardToCase) {
    open({QStringLiteral("F"), QStringLiteral("参数")});
    EXPECT_TRUE(app->hasSheet(QStringLiteral("f")));
    EXPECT_FALSE(app->hasSheet(QStringLiteral("G")));
    app->setCellValue(QStringLiteral("f"), QStringLiteral("a1"), QStringLiteral("小写写入"));
    EXPECT_EQ(office::toText(app->cellValue(QStringLiteral("F"), QStringLiteral("A1"))), QStringLiteral("小写写入"));
    EXPECT_THROW(app->cellValue(QStringLiteral("没有"), QStringLiteral("A1")), office::OfficeError);
}

// Covers two edge cases besides plain values: a lone equals sign stays text and is not taken for a
// formula, and an empty string leaves an empty cell, not an empty text.
TEST_F(SpreadsheetContract, TypedTextBecomesANumberATextOrNothing) {
    open({QStringLiteral("表")});
    struct Case {
        const char* typed;
        CellValue expected;
    };
    const std::vector<Case> cases{
        {"12", CellValue::fromNumber(12)},
        {"-0.5", CellValue::fromNumber(-0.5)},
        {"甲公司", CellValue::fromText("甲公司")},
        {"=", CellValue::fromText("=")},
        {"", CellValue::empty()},
    };
    int row = 1;
    // Each case has its own cell, A1 to A5, so none can read a value left by the case before.
    for (const Case& c : cases) {
        const QString address = QStringLiteral("A%1").arg(row++);
        app->setCellValue(QStringLiteral("表"), address, QString::fromUtf8(c.typed));
        const CellValue value = app->cellValue(QStringLiteral("表"), address);
        // The kind is compared on its own, as an int that GoogleTest can print, so a failure tells
        // a wrong kind from a wrong value.
        EXPECT_EQ(int(value.kind), int(c.expected.kind)) << c.typed;
        EXPECT_TRUE(value == c.expected) << c.typed << " reads " << value.text.toStdString() << value.number;
    }
}

TEST_F(SpreadsheetContract, AStructureProtectedWorkbookRefusesToHideOrShowASheet) {
    open({QStringLiteral("甲"), QStringLiteral("乙")});
    app->protectWorkbook(kPassword);
    // Asking for the state a sheet already has changes nothing and is no failure.
    EXPECT_NO_THROW(app->setSheetVisible(QStringLiteral("乙"), true));
    // A refusal has two parts: the call throws, and the sheet's state is the same afterwards.
    EXPECT_THROW(app->setSheetVisible(QStringLiteral("乙"), false), office::OfficeError);
    EXPECT_EQ(app->sheetVisibility(QStringLiteral("乙")), SheetVisibility::Visible);
    // The same call succeeds once the protection is gone, which shows that the protection caused
    // the refusal.
    app->unprotectWorkbook(kPassword);
    app->setSheetVisible(QStringLiteral("乙"), false);
    EXPECT_EQ(app->sheetVisibility(QStringLiteral("乙")), SheetVisibility::Hidden);
}

TEST_F(SpreadsheetContract, TheLastVisibleSheetCannotBeHidden) {
    open({QStringLiteral("甲"), QStringLiteral("乙")});
    app->setSheetVisible(QStringLiteral("甲"), false);
    EXPECT_THROW(app->setSheetVisible(QStringLiteral("乙"), false), office::OfficeError);
    EXPECT_EQ(app->sheetVisibility(QStringLiteral("乙")), SheetVisibility::Visible);
    // A hidden sheet cannot be selected either, so a caller has to show it first.
    EXPECT_THROW(app->selectSheet(QStringLiteral("甲")), office::OfficeError);
}

// Relies on openWorkbook() unlocking B2 and leaving A1 locked.
TEST_F(SpreadsheetContract, AProtectedSheetRefusesWritesToLockedCellsOnly) {
    open({QStringLiteral("参数")});
    app->protectSheet(QStringLiteral("参数"), kPassword);
    EXPECT_TRUE(app->isSheetProtected(QStringLiteral("参数")));
    EXPECT_THROW(app->setCellValue(QStringLiteral("参数"), QStringLiteral("A1"), QStringLiteral("x")),
                 office::OfficeError);
    // The refused write must not have reached the cell. Reading is still allowed while the sheet
    // is protected.
    EXPECT_TRUE(app->cellValue(QStringLiteral("参数"), QStringLiteral("A1")).isEmpty());
    app->setCellValue(QStringLiteral("参数"), QStringLiteral("B2"), QStringLiteral("可写"));
    EXPECT_EQ(office::toText(app->cellValue(QStringLiteral("参数"), QStringLiteral("B2"))), QStringLiteral("可写"));
    // A wrong password has to throw and leave the protection on, so a caller cannot mistake it for
    // success.
    EXPECT_THROW(app->unprotectSheet(QStringLiteral("参数"), QStringLiteral("错")), office::OfficeError);
    EXPECT_TRUE(app->isSheetProtected(QStringLiteral("参数")));
    app->unprotectSheet(QStringLiteral("参数"), kPassword);
    EXPECT_FALSE(app->isSheetProtected(QStringLiteral("参数")));
}

TEST_F(SpreadsheetContract, ColumnAreasJoinedByACommaHideTogether) {
    open({QStringLiteral("参数")});
    // Lower-case letters and two areas in one address: columns D to E and H to Q.
    app->setColumnsHidden(QStringLiteral("参数"), QStringLiteral("d:e,h:q"), true);
    for (const char* column : {"D:D", "e:e", "H:H", "q:q"})
        EXPECT_TRUE(app->columnsHidden(QStringLiteral("参数"), QString::fromLatin1(column))) << column;
    // These are the neighbours of both areas. F and G lie between them and would be hidden if the
    // address were taken as one span from D to Q.
    for (const char* column : {"C:C", "F:F", "G:G", "R:R"})
        EXPECT_FALSE(app->columnsHidden(QStringLiteral("参数"), QString::fromLatin1(column))) << column;
}

} // namespace
} // namespace quvena::testing
