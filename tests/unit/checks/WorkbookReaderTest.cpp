// The data check's reader on the office test double: a sheet that is there reads, one that is
// not answers nothing and is named once among the unreadable sheets, in the order the check
// first asked for them; a window the office cannot read leaves the sheet's columns to be read
// one by one.
#include "checks/WorkbookReader.h"

#include "FakeOffice.h"

#include <gtest/gtest.h>

namespace quvena::checks {
namespace {

using testing::FakeSpreadsheet;

class WorkbookReaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing::FakeWorkbook& workbook = office.addWorkbook();
        testing::FakeSheet& parameters = workbook.addSheet(QStringLiteral("参数"));
        parameters.putText(QStringLiteral("B3"), QStringLiteral("甲"));
        parameters.putNumber(QStringLiteral("AB7"), 12.5);
        workbook.addSheet(QStringLiteral("J")).putText(QStringLiteral("C200"), QStringLiteral("乙"));
    }

    FakeSpreadsheet office;
};

TEST_F(WorkbookReaderTest, MissingSheetsAnswerNothingAndAreNamedOnceInTheOrderFirstAskedFor) {
    WorkbookReader cells(office);
    EXPECT_EQ(cells.value(QStringLiteral("缺表"), 1, 1), std::nullopt);
    EXPECT_EQ(cells.value(QStringLiteral("参数"), 3, 2), office::CellValue::fromText(QStringLiteral("甲")));
    EXPECT_EQ(cells.value(QStringLiteral("另缺"), 2, 30), std::nullopt);
    EXPECT_EQ(cells.value(QStringLiteral("缺表"), 4, 4), std::nullopt);
    EXPECT_EQ(cells.value(QStringLiteral("参数"), 7, 28), office::CellValue::fromNumber(12.5));
    EXPECT_EQ(cells.value(QStringLiteral("j"), 200, 3), office::CellValue::fromText(QStringLiteral("乙")));
    EXPECT_FALSE(cells.readable(QStringLiteral("缺表")));
    EXPECT_TRUE(cells.readable(QStringLiteral("参数")));
    EXPECT_EQ(cells.unreadableSheets(), (std::vector<QString>{QStringLiteral("缺表"), QStringLiteral("另缺")}));
}

// Which reads of 参数 the office refuses: the first (the window of columns A to Z), or all.
struct RefusedRead {
    const char* name;
    bool everyRead;
    std::optional<office::CellValue> b3;
    std::vector<QString> unreadable;
};

TEST_F(WorkbookReaderTest, ASheetWhoseWindowCannotBeReadIsReadColumnByColumnOrNamedUnreadable) {
    const RefusedRead cases[] = {
        {"window refused", false, office::CellValue::fromText(QStringLiteral("甲")), {}},
        {"every read refused", true, std::nullopt, {QStringLiteral("参数")}},
    };
    for (const RefusedRead& refused : cases) {
        SCOPED_TRACE(refused.name);
        int reads = 0;
        office.failWhen = [&](const QString& operation, const QString& sheet) {
            return operation == QStringLiteral("columnValues") && sheet == QStringLiteral("参数") &&
                   (refused.everyRead || reads++ == 0);
        };
        WorkbookReader cells(office);
        EXPECT_EQ(cells.value(QStringLiteral("参数"), 3, 2), refused.b3);
        EXPECT_EQ(cells.value(QStringLiteral("J"), 200, 3), office::CellValue::fromText(QStringLiteral("乙")));
        EXPECT_TRUE(cells.readable(QStringLiteral("参数")));
        EXPECT_EQ(cells.unreadableSheets(), refused.unreadable);
    }
}

} // namespace
} // namespace quvena::checks
