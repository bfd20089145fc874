// What a detail table hides while it prints: its empty shareholder rows, in runs, and nothing of
// what the user hid or of any other sheet; all of it shown again afterwards.
#include "tools/FilledRowsOnly.h"

#include "ToolsFixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace quvena;
using namespace quvena::testing;

namespace {

const QString kTable = QStringLiteral("设立注册资本实收情况表");

TEST(FilledRowsOnly, HidesTheEmptyShareholderRowsAndShowsThemAgain) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({});
    FakeSheet& table = book.addSheet(kTable);
    table.isProtected = true; // as in a project workbook: hiding rows is what is printed
    table.putText("A9", "王振宇");
    table.putText("A10", "刘思敏");
    table.putText("A12", " "); // a blank name is an empty row
    table.putText("A13", "上海沛德投资管理有限公司");
    for (int row = 30; row <= 35; ++row)
        table.hiddenRows.insert(row); // the user's own
    {
        const tools::FilledRowsOnly filled(f.office(), kTable);
        EXPECT_EQ(filled.hidden(), (std::vector<std::pair<int, int>>{{11, 12}, {14, 29}, {36, 58}}));
        std::set<int> expected;
        for (int row = 11; row <= 58; ++row)
            if (row != 13)
                expected.insert(row);
        EXPECT_EQ(table.hiddenRows, expected);
    }
    EXPECT_EQ(table.hiddenRows, (std::set<int>{30, 31, 32, 33, 34, 35}));
}

TEST(FilledRowsOnly, AnEmptyTableKeepsOneRowAndOtherSheetsAreLeftAlone) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({});
    FakeSheet& table = book.addSheet(kTable);
    FakeSheet& other = book.addSheet(QStringLiteral("被审验单位基本情况"));
    {
        const tools::FilledRowsOnly empty(f.office(), kTable);
        EXPECT_EQ(empty.hidden(), (std::vector<std::pair<int, int>>{{10, 58}}));
        const tools::FilledRowsOnly paper(f.office(), QStringLiteral("被审验单位基本情况"));
        EXPECT_TRUE(paper.hidden().empty());
        // A sheet that is not there: nothing hidden, no failure.
        const tools::FilledRowsOnly missing(f.office(), QStringLiteral("新增注册资本实收情况表1"));
        EXPECT_TRUE(missing.hidden().empty());
    }
    EXPECT_TRUE(table.hiddenRows.empty());
    EXPECT_TRUE(other.hiddenRows.empty());
}

// The payments sheet and the bank confirmation hide the rows without a payment: on the payments
// sheet a row that holds its payer, date, method or amount is one (a payment typed without its
// payer still prints); on the letter the hidden row column K says so, whatever column A shows.
TEST(FilledRowsOnly, ThePaymentsAndTheBankConfirmationHideTheRowsWithoutAPayment) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({});
    FakeSheet& payments = book.addSheet(QStringLiteral("入资明细"));
    payments.putText("A9", "王振宇");
    payments.putNumber("D11", 2500000); // no payer typed
    payments.putText("C13", "银行转账");
    payments.putText("E20", "投资款"); // a purpose alone is no payment
    FakeSheet& letter = book.addSheet(QStringLiteral("银行询证函"));
    letter.putText("A11", "王振宇");
    letter.putNumber("K11", 9);
    letter.putNumber("K12", 11);
    {
        const tools::FilledRowsOnly paid(f.office(), QStringLiteral("入资明细"));
        EXPECT_EQ(paid.hidden(), (std::vector<std::pair<int, int>>{{10, 10}, {12, 12}, {14, 58}}));
        const tools::FilledRowsOnly filled(f.office(), QStringLiteral("银行询证函"));
        EXPECT_EQ(filled.hidden(), (std::vector<std::pair<int, int>>{{13, 60}}));
    }
    EXPECT_TRUE(payments.hiddenRows.empty());
    EXPECT_TRUE(letter.hiddenRows.empty());
}

} // namespace
