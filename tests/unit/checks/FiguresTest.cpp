// How the check reads the workbook's cells and quotes its figures.
#include "checks/Figures.h"

#include <gtest/gtest.h>

namespace quvena::checks {
namespace {

using office::CellValue;

// Amounts come in units of ten thousand yuan: 249.123456 times 10,000 is quoted as 2,491,234.56,
// and -0.0001 as -1.00.
TEST(Figures, AmountsAreQuotedInYuanWithSeparators) {
    EXPECT_EQ(yuanText(249.123456), QStringLiteral("2,491,234.56"));
    EXPECT_EQ(yuanText(0.5), QStringLiteral("5,000.00"));
    EXPECT_EQ(yuanText(-0.0001), QStringLiteral("-1.00"));
    EXPECT_EQ(yuanText(0), QStringLiteral("0.00"));
    // A difference of 0.0000004 is 0.4 fen and still counts as equal; 0.000001 is a whole fen and
    // does not.
    EXPECT_TRUE(sameAmount(250, 250.0000004));
    EXPECT_FALSE(sameAmount(250, 250.000001));
}

// Serial 45736 counts days from 1899-12-30. A text that has the right form but names no real day,
// such as 30 February, gives no date.
TEST(Figures, DatesAreSerialsOrChineseOrIsoTexts) {
    EXPECT_EQ(dateOf(CellValue::fromNumber(45736)), QDate(2025, 3, 20));
    EXPECT_EQ(dateOf(CellValue::fromText(QStringLiteral("2025年3月18日"))), QDate(2025, 3, 18));
    EXPECT_EQ(dateOf(CellValue::fromText(QStringLiteral(" 2025 年 12 月 1 日 "))), QDate(2025, 12, 1));
    EXPECT_EQ(dateOf(CellValue::fromText(QStringLiteral("2025-05-09"))), QDate(2025, 5, 9));
    EXPECT_EQ(dateOf(CellValue::fromText(QStringLiteral("2025年2月30日"))), std::nullopt);
    EXPECT_EQ(dateOf(CellValue::fromText(QStringLiteral("下周一"))), std::nullopt);
    EXPECT_EQ(dateOf(CellValue::empty()), std::nullopt);
    EXPECT_EQ(dateOf(CellValue::fromError(QStringLiteral("#N/A"))), std::nullopt);
}

// An empty cell counts as 0, while unreadable text or an error gives nullopt, so callers can tell
// no amount from a bad one.
TEST(Figures, EmptyAmountsAreZeroAndOtherTextsNone) {
    EXPECT_EQ(amountOf(CellValue::empty()), 0.0);
    EXPECT_EQ(amountOf(CellValue::fromText(QStringLiteral(" 12.5 "))), 12.5);
    EXPECT_EQ(amountOf(CellValue::fromText(QStringLiteral("十万"))), std::nullopt);
    EXPECT_EQ(amountOf(CellValue::fromError(QStringLiteral("#VALUE!"))), std::nullopt);
}

} // namespace
} // namespace quvena::checks
