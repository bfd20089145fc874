/*
 * Tests the jump between the index sheet 参数 and the working sheets. A table of cases gives the
 * starting sheet and row, the sheet expected to be active afterwards, and whether the range
 * message appears instead. One parameterised test builds the same workbook for each case, makes
 * the jump and then checks the sheet, the message and the protection. A further test covers a
 * foreign workbook.
 */
#include "tools/WorkbookTools.h"

#include "ToolsFixture.h"

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::MessageButtons;
using office::MessageIcon;

namespace {

const QString kRangeMessage = QStringLiteral("超出选择范围！请将鼠标定位在行号3至行号32之间，在使用本功能。");

// The row limits count on 参数 only: from 表三 the jump leads back to the index even with row 40
// active.
struct JumpCase {
    const char* name;
    QString fromSheet;
    int row;
    QString landsOn;   // the active sheet afterwards
    bool rangeMessage; // the range message instead of the jump
};

// Row 3 names a ticked sheet, row 7 an unticked one, row 32 a ticked one, row 9 a ticked name
// without a sheet.
const JumpCase kJumps[] = {
    {"row2", "参数", 2, "参数", true},          {"row33", "参数", 33, "参数", true},
    {"row3Ticked", "参数", 3, "表三", false},   {"row32Ticked", "参数", 32, "表卅二", false},
    {"row7Unticked", "参数", 7, "参数", false}, {"row9MissingSheet", "参数", 9, "参数", false},
    {"emptyRow", "参数", 20, "参数", false},    {"fromAWorkingSheet", "表三", 40, "参数", false},
    {"fromSlzz", "slzz", 1, "参数", false},
};

void PrintTo(const JumpCase& c, std::ostream* os) {
    *os << c.name;
}

class QuickJump : public ::testing::TestWithParam<JumpCase> {};

TEST_P(QuickJump, LandsOnTheRightSheetAndProtectsIt) {
    const JumpCase& c = GetParam();
    ToolsFixture f;
    // Entry i describes row i + 3, so 30 entries fill rows 3 to 32. Entry 29, for instance, is row
    // 32, the last one accepted.
    std::vector<IndexRow> index(30);
    index[0] = {"表三", true};
    index[4] = {"表七", false};
    index[6] = {"不存在", true};
    index[29] = {"表卅二", true};
    FakeWorkbook& book = f.addProjectWorkbook(index);
    // Sheets follow 参数 and slzz in index order and rows without a name get none. 不存在 is the third
    // named row, hence position 4.
    book.sheets.erase(book.sheets.begin() + 4); // 不存在 has no sheet
    ASSERT_EQ(book.find("不存在"), nullptr);
    for (FakeSheet& sheet : book.sheets)
        sheet.isProtected = false;
    f.office().selectSheet(c.fromSheet);
    book.activeRow = c.row;
    // Drops the calls of the setup, selectSheet among them, which the range cases would otherwise
    // count as changes.
    f.office().calls.clear();

    tools::QuickJump(f.env);

    EXPECT_EQ(f.office().activeSheetName(), c.landsOn);
    if (c.rangeMessage) {
        ASSERT_EQ(f.messages.shown.size(), 1u);
        EXPECT_EQ(f.messages.shown[0].text, kRangeMessage);
        EXPECT_EQ(f.messages.shown[0].title, "提示");
        EXPECT_EQ(f.messages.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(f.messages.shown[0].buttons, MessageButtons::Ok);
        EXPECT_TRUE(f.changingCalls().isEmpty()) << f.changingCalls().join("; ").toStdString();
        return;
    }
    EXPECT_TRUE(f.messages.shown.empty());
    EXPECT_TRUE(book.sheet(c.landsOn).isProtected);
    EXPECT_EQ(book.sheet(c.landsOn).password, f.env.settings.protectionPassword);
    // Only the sheet landed on may be protected, so a jump from 参数 to 表三 leaves 参数 open.
    for (const FakeSheet& sheet : book.sheets) {
        if (sheet.name != c.landsOn) {
            EXPECT_FALSE(sheet.isProtected) << sheet.name.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, QuickJump, ::testing::ValuesIn(kJumps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QuickJumpOnAForeignWorkbook, DoesNothing) {
    ToolsFixture f;
    FakeWorkbook& book = f.addForeignWorkbook();
    // Row 3 is within range and ticked. In a project workbook even a row without a name protects
    // 参数, so no change at all shows that the workbook check came first.
    book.activeRow = 3;
    book.sheet("参数").putText("C3", "√");
    tools::QuickJump(f.env);
    EXPECT_TRUE(f.changingCalls().isEmpty());
    EXPECT_TRUE(f.messages.shown.empty());
}

} // namespace
