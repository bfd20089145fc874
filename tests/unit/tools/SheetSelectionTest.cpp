/*
 * Tests the sheet selection: reading names and ticks from columns B and C of 参数, inverting the
 * ticks, and confirming them. Confirming writes ticks and font colours to the index, shows or
 * hides the sheets to match and leaves everything protected again. The tests check the resulting
 * workbook and, where order or repetition matters, the calls the fake office recorded. The last
 * ones cover the command that opens the dialog and how the workbook commands behave with no office
 * at all.
 */
#include "tools/SheetSelection.h"
#include "tools/WorkbookTools.h"

#include "ToolsFixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::CellValue;
using office::DialogId;
using office::SheetVisibility;

namespace {

// Names each row after its number and ticks the even ones, so 表3 is unticked and 表4 ticked. A
// wrong starting row shows up in both the name and the tick.
std::vector<IndexRow> filledIndex(int lastRow) {
    std::vector<IndexRow> index;
    for (int row = 3; row <= lastRow; ++row)
        index.push_back({QStringLiteral("表%1").arg(row), row % 2 == 0});
    return index;
}

// The empty name in row 5 ends the list, so 银行询证函 in row 6 is left out although it is ticked. The
// print list differs here: it reads on past gaps.
TEST(SheetSelectionLoad, StopsAtTheFirstEmptyNameEvenWhenLaterRowsAreFilled) {
    ToolsFixture f;
    f.addProjectWorkbook({{"货币资金", true}, {"实收资本", false}, {"", false}, {"银行询证函", true}});
    const auto entries = tools::loadSheetSelection(f.env);
    EXPECT_EQ(entries, (std::vector<tools::SheetIndexEntry>{{"货币资金", true}, {"实收资本", false}}));
}

TEST(SheetSelectionLoad, ReadsRowsThreeToThirtyOneOnly) {
    ToolsFixture f;
    f.addProjectWorkbook(filledIndex(40));
    const auto entries = tools::loadSheetSelection(f.env);
    // Rows 3 to 31 make 29 entries, though the index is filled down to row 40.
    ASSERT_EQ(entries.size(), 29u);
    EXPECT_EQ(entries.front().sheetName, "表3");
    EXPECT_EQ(entries.back().sheetName, "表31");
    EXPECT_FALSE(entries.front().ticked);
    EXPECT_TRUE(entries[1].ticked);
}

TEST(SheetSelectionLoad, SelectsTheIndexSheetAndTreatsAnyTextInCAsATick) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({{"表一", false}, {"表二", false}});
    book.sheet("参数").putText("C4", "x");
    book.activeSheet = 1; // slzz
    const auto entries = tools::loadSheetSelection(f.env);
    EXPECT_EQ(f.office().activeSheetName(), "参数");
    EXPECT_EQ(entries, (std::vector<tools::SheetIndexEntry>{{"表一", false}, {"表二", true}}));
}

// An error value in B4 counts as the end, so only row 3 is returned. When the column cannot be
// read at all, the result is an empty list and not a failure passed to the caller.
TEST(SheetSelectionLoad, AnUnreadableNameEndsTheListAndAFailingOfficeGivesNone) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({{"表一", true}, {"表二", true}, {"表三", true}});
    book.sheet("参数").put("B4", CellValue::fromError("#REF!"));
    EXPECT_EQ(tools::loadSheetSelection(f.env).size(), 1u);

    f.office().failWhen = [](const QString& operation, const QString&) { return operation == "columnValues"; };
    EXPECT_TRUE(tools::loadSheetSelection(f.env).empty());
}

// The new state is the opposite of the first tick and is given to every row. {true, false, true}
// therefore becomes all false, not {false, true, false}. An empty list has no first row and stays
// empty.
TEST(SheetSelectionAll, InvertsEveryRowByTheFirst) {
    using Ticks = std::vector<bool>;
    EXPECT_EQ(tools::invertedByFirstRow({}), Ticks{});
    EXPECT_EQ(tools::invertedByFirstRow({false, true, false}), (Ticks{true, true, true}));
    EXPECT_EQ(tools::invertedByFirstRow({true, false, true}), (Ticks{false, false, false}));
    EXPECT_EQ(tools::invertedByFirstRow({true, true}), (Ticks{false, false}));
}

// The ticks belong to rows 3, 4 and 5 in order. A ticked row gets √, colour 3 and a visible sheet;
// an unticked one gets an empty cell, colour 1 and a hidden sheet.
TEST(SheetSelectionConfirm, WritesTicksColoursAndVisibilityThenProtectsAgain) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({{"表一", true}, {"表二", false}, {"表三", true}});
    book.activeSheet = 1;
    ASSERT_TRUE(tools::confirmSheetSelection(f.env, {false, true, true}));

    FakeSheet& index = book.sheet("参数");
    EXPECT_TRUE(index.cell("C3").value.isEmpty());
    EXPECT_EQ(index.cell("C4").value, CellValue::fromText("√"));
    EXPECT_EQ(index.cell("C5").value, CellValue::fromText("√"));
    EXPECT_EQ(index.cell("B3").colorIndex, 1);
    EXPECT_EQ(index.cell("B4").colorIndex, 3);
    EXPECT_EQ(index.cell("B5").colorIndex, 3);
    EXPECT_EQ(book.sheet("表一").visibility, SheetVisibility::Hidden);
    EXPECT_EQ(book.sheet("表二").visibility, SheetVisibility::Visible);
    EXPECT_EQ(book.sheet("表三").visibility, SheetVisibility::Visible);

    EXPECT_EQ(f.office().activeSheetName(), "参数");
    EXPECT_TRUE(index.isProtected);
    EXPECT_EQ(index.password, f.env.settings.protectionPassword);
    EXPECT_TRUE(index.selectionUnlockedOnly);
    EXPECT_TRUE(book.structureProtected);
    EXPECT_TRUE(f.office().screenUpdating);

    // Redrawing is off for the writes and only for them.
    const QStringList& calls = f.office().calls;
    const auto off = calls.indexOf("setScreenUpdating false");
    const auto on = calls.indexOf("setScreenUpdating true");
    // indexOf gives -1 for a missing call, so this makes sure that redrawing was really switched
    // off before positions are compared.
    ASSERT_GE(off, 0);
    // An empty value leaves the recorded call ending in a blank, which is part of the text
    // searched for.
    EXPECT_LT(off, calls.indexOf("setCellValue 参数 C3 "));
    // This looks for the first switch back on, so redrawing may not return before the last sheet
    // has been shown or hidden.
    EXPECT_GT(on, calls.lastIndexOf(QRegularExpression("^setSheetVisible")));
    EXPECT_LT(on, calls.indexOf("protectSheet 参数"));

    tools::showSpreadsheetApplication(f.env);
    EXPECT_TRUE(f.office().visible);
}

TEST(SheetSelectionConfirm, WithoutChangesRewritesEveryTickAndColour) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({{"表一", true}, {"表二", false}});
    // Confirming unchanged ticks must repair this colour. Writing only the rows whose tick differs
    // would leave it at 1.
    book.sheet("参数").cell("B3").colorIndex = 1; // a colour out of step with its tick
    const auto entries = tools::loadSheetSelection(f.env);
    std::vector<bool> ticks;
    for (const auto& entry : entries)
        ticks.push_back(entry.ticked);
    // Cleared after loading, so the calls searched below come from the confirmation alone.
    f.office().calls.clear();
    ASSERT_TRUE(tools::confirmSheetSelection(f.env, ticks));

    const QStringList& calls = f.office().calls;
    EXPECT_TRUE(calls.contains("setCellValue 参数 C3 √"));
    EXPECT_TRUE(calls.contains("setCellValue 参数 C4 "));
    EXPECT_TRUE(calls.contains("setFontColorIndex 参数 B3 3"));
    EXPECT_TRUE(calls.contains("setFontColorIndex 参数 B4 1"));
    EXPECT_EQ(book.sheet("参数").cell("B3").colorIndex, 3);
    EXPECT_EQ(book.sheet("表一").visibility, SheetVisibility::Visible);
    EXPECT_EQ(book.sheet("表二").visibility, SheetVisibility::Hidden);
}

TEST(SheetSelectionConfirm, ANameWithoutASheetStillGetsItsTickAndColour) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({{"表一", false}, {"表二", false}});
    // 表一 follows 参数 and slzz, hence position 2. Its index row stays, and the missing sheet must
    // not keep 表二 in the next row from being shown.
    book.sheets.erase(book.sheets.begin() + 2); // 表一 is gone
    ASSERT_TRUE(tools::confirmSheetSelection(f.env, {true, true}));
    EXPECT_EQ(book.sheet("参数").cell("C3").value, CellValue::fromText("√"));
    EXPECT_EQ(book.sheet("参数").cell("B3").colorIndex, 3);
    EXPECT_EQ(book.sheet("表二").visibility, SheetVisibility::Visible);
    EXPECT_TRUE(book.structureProtected);
}

// Only the index has the other password, so its cells keep their old content. The sheets then
// match those cells and not the ticks passed in: 表一 stays visible although false was given for it.
// The call still returns true.
TEST(SheetSelectionConfirm, AnotherPasswordRefusesTheWritesSilentlyAndTheOldTicksDecide) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({{"表一", true}, {"表二", false}});
    book.sheet("参数").password = "其他密码";
    ASSERT_TRUE(tools::confirmSheetSelection(f.env, {false, true}));
    EXPECT_EQ(book.sheet("参数").cell("C3").value, CellValue::fromText("√"));
    EXPECT_TRUE(book.sheet("参数").cell("C4").value.isEmpty());
    EXPECT_EQ(book.sheet("表一").visibility, SheetVisibility::Visible);
    EXPECT_EQ(book.sheet("表二").visibility, SheetVisibility::Hidden);
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(SheetSelectionConfirm, DoesNothingOnAForeignWorkbook) {
    ToolsFixture f;
    f.addProjectWorkbook({{"表一", true}});
    // The foreign workbook is added last and is the active one; the project workbook still open
    // behind it must not be changed.
    f.addForeignWorkbook();
    f.office().calls.clear();
    EXPECT_FALSE(tools::confirmSheetSelection(f.env, {false}));
    EXPECT_TRUE(f.changingCalls().isEmpty()) << f.changingCalls().join("; ").toStdString();
}

TEST(ShowSheetSelection, OpensTheDialogOnlyOnAProjectWorkbook) {
    ToolsFixture f;
    f.addForeignWorkbook();
    tools::ShowSheetSelection(f.env);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());

    f.addProjectWorkbook({{"表一", true}});
    tools::ShowSheetSelection(f.env);
    EXPECT_EQ(f.dialogs.shown, QList<DialogId>{DialogId::SheetSelection});
}

// Nothing is running and nothing can be started, so no command gets a workbook to check. Each of
// the six has to return quietly, without a dialog or a message.
TEST(ShowSheetSelection, DoesNothingWithoutAnOffice) {
    ToolsFixture f;
    f.backend.running.reset();
    f.backend.canStart = false;
    tools::ShowSheetSelection(f.env);
    tools::ShowPrintList(f.env);
    tools::ShowColumnWidth(f.env);
    tools::ProtectSheetWizard(f.env);
    tools::ProtectWorkbookWizard(f.env);
    tools::QuickJump(f.env);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
    EXPECT_TRUE(f.messages.shown.empty());
}

} // namespace
