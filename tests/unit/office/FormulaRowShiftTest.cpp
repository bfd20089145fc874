// Moving a formula of the office's A1 notation down by some rows, as the batch writer derives
// each row's formula from the office's text at the first row.
#include "office/FormulaRowShift.h"

#include <gtest/gtest.h>

namespace quvena::office {
namespace {

TEST(FormulaRowShiftTest, RelativeRowsMoveAndEverythingElseStays) {
    const struct {
        const char16_t* formula;
        int rows;
        const char16_t* moved;
    } cases[] = {
        {u"=B9", 1, u"=B10"},
        {u"=$B$9+B$9+$B9+B9", 3, u"=$B$9+B$9+$B12+B12"},
        {u"=IF($设立注册资本实收情况表.A10<>0;$设立注册资本实收情况表.A9&\"、\";A9)", 2,
         u"=IF($设立注册资本实收情况表.A12<>0;$设立注册资本实收情况表.A11&\"、\";A11)"},
        // Quoted sheet names and texts stay, also when they read like references.
        {u"=$'分期注册资本实收情况表(首次)'.N9&\"B9\"&'A1''B2'.C3", 1,
         u"=$'分期注册资本实收情况表(首次)'.N10&\"B9\"&'A1''B2'.C4"},
        {u"=\"say \"\"A1\"\"\"&A1", 1, u"=\"say \"\"A1\"\"\"&A2"},
        // Names, functions and numbers are no references.
        {u"=LOG10(A1)+ROUND(B2*100;2)+0.001+1E+016+ABCD1+新表2.A1", 1,
         u"=LOG10(A2)+ROUND(B3*100;2)+0.001+1E+016+ABCD1+新表2.A2"},
        {u"=SUM(A9:B10)-$参数.$G$15+A:A", -8, u"=SUM(A1:B2)-$参数.$G$15+A:A"},
        {u"=A1 & \" \"  ,B2", 0, u"=A1 & \" \"  ,B2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shiftRelativeRows(QString::fromUtf16(c.formula), c.rows), QString::fromUtf16(c.moved))
            << QString::fromUtf16(c.formula).toStdString();
}

TEST(FormulaRowShiftTest, ARowLeavingTheSheetGivesNothing) {
    EXPECT_EQ(shiftRelativeRows(QStringLiteral("=B9"), -9), std::nullopt);
    EXPECT_EQ(shiftRelativeRows(QStringLiteral("=B1048576"), 1), std::nullopt);
    EXPECT_EQ(shiftRelativeRows(QStringLiteral("=$B$1"), -5), QStringLiteral("=$B$1"));
}

} // namespace
} // namespace quvena::office
