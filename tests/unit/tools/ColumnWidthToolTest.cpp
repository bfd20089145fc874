/*
 * Runs the column width tool against a fake office and reads widths, protection and messages back
 * from it. The fixture puts a project workbook in front with B3:D3 selected on 表一. Protection is
 * the recurring check, because setting or fitting widths has to leave the sheet protected whether
 * the change works, is rejected or fails. Later tests cover the office reference the tool keeps
 * for itself, apart from the session in the environment, and the check for a project workbook
 * ahead of the buttons and the dialog.
 */
#include "tools/ColumnWidthTool.h"
#include "tools/WorkbookTools.h"

#include "ToolsFixture.h"

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::DialogId;
using office::MessageButtons;
using office::MessageIcon;
using tools::ColumnWidthTool;

namespace {

// The sheet is made active before the range is selected, so that B3:D3 falls on 表一 and not on 参数.
// The selection spans columns 2 to 4.
struct ColumnWidthFixture : ToolsFixture {
    FakeWorkbook* book = nullptr;
    ColumnWidthFixture() {
        book = &addProjectWorkbook({{"表一", true}});
        book->activeSheet = 2; // 表一
        office().selectRange("B3:D3");
    }
    FakeSheet& working() { return book->sheet("表一"); }
};

TEST(ColumnWidthTool, ShowsTheWidthOfTheActiveCellsColumn) {
    ColumnWidthFixture f;
    f.working().columnWidths[2] = 12;
    ColumnWidthTool tool(f.env);
    EXPECT_EQ(tool.currentWidthText(), "12");
    // No width was stored for column E, so the tool shows the standard width.
    f.office().selectRange("E1");
    EXPECT_EQ(tool.currentWidthText(), "8.43");
}

TEST(ColumnWidthTool, SetsEverySelectedColumnAndProtectsAgain) {
    ColumnWidthFixture f;
    ColumnWidthTool tool(f.env);
    EXPECT_EQ(tool.applyWidth("20"), ColumnWidthTool::Outcome::Done);
    for (int column : {2, 3, 4})
        EXPECT_EQ(f.working().columnWidths[column], 20) << column;
    // Column 5 lies just right of the selection. An entry there would mean that the change reached
    // beyond B to D.
    EXPECT_FALSE(f.working().columnWidths.count(5));
    EXPECT_TRUE(f.working().isProtected);
    EXPECT_EQ(f.working().password, f.env.settings.protectionPassword);
    EXPECT_TRUE(f.messages.shown.empty());
}

// 300 lies above the range and -1 below it, while "abc" and the null string are no numbers. The
// outcome is still Done, since the tool has dealt with the press by showing its message;
// NotProjectWorkbook is kept for the wrong workbook.
TEST(ColumnWidthTool, AWidthOutOfRangeOrNoNumberShowsTheRangeMessage) {
    for (const QString& text : {QStringLiteral("300"), QStringLiteral("abc"), QString(), QStringLiteral("-1")}) {
        SCOPED_TRACE(text.toStdString());
        ColumnWidthFixture f;
        ColumnWidthTool tool(f.env);
        EXPECT_EQ(tool.applyWidth(text), ColumnWidthTool::Outcome::Done);
        EXPECT_TRUE(f.working().columnWidths.empty());
        EXPECT_TRUE(f.working().isProtected);
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0].text, "列宽范围为0-255个字符.请输入正确的列宽！");
        // A null title is not the same as an empty one in Qt, so isNull checks that no title was
        // passed at all.
        EXPECT_TRUE(f.messages.shown[0].title.isNull());
        EXPECT_EQ(f.messages.shown[0].icon, MessageIcon::None);
        EXPECT_EQ(f.messages.shown[0].buttons, MessageButtons::Ok);
    }
}

// The sheet's password differs from the one in the settings, so the protection cannot be lifted.
// No width may be written then, and exactly one message appears.
TEST(ColumnWidthTool, AnUnprotectRefusedTakesTheFailurePath) {
    ColumnWidthFixture f;
    f.working().password = "其他密码";
    ColumnWidthTool tool(f.env);
    tool.applyWidth("20");
    EXPECT_TRUE(f.working().columnWidths.empty());
    EXPECT_TRUE(f.working().isProtected);
    EXPECT_EQ(f.messages.shown.size(), 1u);
}

TEST(ColumnWidthTool, FitsTheSelectedColumnsAndProtectsAgain) {
    ColumnWidthFixture f;
    f.working().putText("C5", "一个很长的单元格内容");
    ColumnWidthTool tool(f.env);
    EXPECT_EQ(tool.fitWidths(), ColumnWidthTool::Outcome::Done);
    // The text in C5 has ten characters and the fitted column ends up 11 wide.
    EXPECT_EQ(f.working().columnWidths[3], 11);
    EXPECT_TRUE(f.working().isProtected);

    // Only the fit itself fails from here on. The tool still answers Done, shows no message and
    // leaves the sheet protected.
    f.office().failWhen = [](const QString& operation, const QString&) {
        return operation == "autoFitSelectionColumns";
    };
    EXPECT_EQ(tool.fitWidths(), ColumnWidthTool::Outcome::Done);
    EXPECT_TRUE(f.working().isProtected);
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(ColumnWidthTool, TheButtonsDoNothingOnAForeignWorkbook) {
    ColumnWidthFixture f;
    ColumnWidthTool tool(f.env);
    f.addForeignWorkbook();
    // Cleared after the setup, so that changingCalls sees only what the two buttons do.
    f.office().calls.clear();
    EXPECT_EQ(tool.applyWidth("20"), ColumnWidthTool::Outcome::NotProjectWorkbook);
    EXPECT_EQ(tool.fitWidths(), ColumnWidthTool::Outcome::NotProjectWorkbook);
    EXPECT_TRUE(f.changingCalls().isEmpty());
    EXPECT_TRUE(f.messages.shown.empty());
}

TEST(ColumnWidthTool, KeepsAReferenceOfItsOwn) {
    ColumnWidthFixture f;
    ColumnWidthTool tool(f.env);
    // The text is not needed here; the call makes the tool attach on first use.
    tool.currentWidthText();
    EXPECT_TRUE(tool.holdsReference());
    EXPECT_TRUE(f.excel.isEmpty()); // the program-wide reference is not the tool's

    // The office the tool attached to keeps serving it when no office answers any more.
    f.backend.canStart = false;
    // This copy keeps the office reachable for the check below once the backend has let go of it.
    auto office = f.backend.running;
    f.backend.running.reset();
    EXPECT_EQ(tool.applyWidth("20"), ColumnWidthTool::Outcome::Done);
    EXPECT_EQ(office->workbooks.back().sheet("表一").columnWidths[2], 20);

    tool.release();
    EXPECT_FALSE(tool.holdsReference());
    EXPECT_EQ(tool.currentWidthText(), ""); // nothing to attach to and nothing can start
}

TEST(ColumnWidthTool, StartsAnInvisibleOfficeWhenItsReferenceIsEmptyOnUse) {
    ToolsFixture f;
    f.backend.running.reset();
    ColumnWidthTool tool(f.env);
    EXPECT_EQ(tool.currentWidthText(), ""); // a new office has no workbook
    EXPECT_EQ(f.backend.spreadsheetsStarted, 1);
    EXPECT_TRUE(tool.holdsReference());
    EXPECT_FALSE(f.backend.running->visible);
}

// The second call must add nothing, so the count stays at the one dialog from the project
// workbook.
TEST(ShowColumnWidth, OpensTheDialogOnlyOnAProjectWorkbook) {
    ColumnWidthFixture f;
    tools::ShowColumnWidth(f.env);
    EXPECT_EQ(f.dialogs.shown, QList<DialogId>{DialogId::ColumnWidth});
    f.addForeignWorkbook();
    tools::ShowColumnWidth(f.env);
    EXPECT_EQ(f.dialogs.shown.size(), 1);
}

} // namespace
