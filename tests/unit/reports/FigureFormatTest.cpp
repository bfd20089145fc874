/*
 * Checks the text a cell's value gets as an amount in a report: grouped thousands, two decimals,
 * and a rule for each kind of cell.
 */
#include "reports/FigureFormat.h"

#include "office/CellValue.h"
#include "office/OfficeError.h"

#include <gtest/gtest.h>

using quvena::office::CellValue;
using quvena::reports::formatFigure;

namespace {

TEST(FigureFormat, NumbersTakeTheGroupedTwoDecimalPattern) {
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1.00; rounding its decimal digits gives 1.01.
    const std::vector<std::pair<double, QString>> cases{
        {1234.5, "1,234.50"},  {0, "0.00"},
        {-5, "-5.00"},         {1234567.891, "1,234,567.89"},
        {999.995, "1,000.00"}, {1.005, "1.01"}, // half-way on the decimal digits, away from zero
        {2.675, "2.68"},       {-2.675, "-2.68"},
        {0.004, "0.00"},       {-0.004, "0.00"}, // no minus sign on a zero amount
        {100, "100.00"},       {123456789012.345, "123,456,789,012.35"},
        {0.1 + 0.2, "0.30"},   {-1000000, "-1,000,000.00"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatFigure(CellValue::fromNumber(value)), text) << value;
}

// Text that reads as a number is formatted like one, and other text passes unchanged.
TEST(FigureFormat, CellsOfOtherKinds) {
    EXPECT_EQ(formatFigure(CellValue::empty()), "0.00");
    EXPECT_EQ(formatFigure(CellValue::fromText("1234.5")), "1,234.50");
    EXPECT_EQ(formatFigure(CellValue::fromText("待定")), "待定");
    EXPECT_THROW(formatFigure(CellValue::fromError("#DIV/0!")), quvena::office::OfficeError);
}

} // namespace
