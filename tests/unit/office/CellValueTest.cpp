/*
 * Checks how a cell's value turns into text and when it passes as a key against a threshold. Both
 * tests walk tables of values covering empty cells, numbers, texts and errors; the two conversions
 * differ on errors, which have no text but do hold as keys.
 */
#include "office/CellValue.h"
#include "office/OfficeError.h"

#include <gtest/gtest.h>

using namespace quvena::office;

namespace {

// The expected text is UTF-8 and is decoded before the comparison.
struct TextCase {
    CellValue value;
    const char* expected;
};

// Numbers are given with at most 15 significant digits, so 0.1 + 0.2 reads "0.3". Very large or
// small ones take an exponent of at least two digits, as in "1E-05".
TEST(DefaultConversion, GivesTheTextOfEachKindOfValue) {
    const TextCase cases[] = {
        {CellValue::empty(), ""},
        {CellValue::fromNumber(0), "0"},
        {CellValue::fromNumber(-3), "-3"},
        {CellValue::fromNumber(0.0005), "0.0005"},
        {CellValue::fromNumber(12.5), "12.5"},
        {CellValue::fromNumber(1.0 / 3.0), "0.333333333333333"},
        {CellValue::fromNumber(0.1 + 0.2), "0.3"},
        {CellValue::fromNumber(1e16), "1E+16"},
        {CellValue::fromNumber(0.00001), "1E-05"},
        {CellValue::fromNumber(1234567.89), "1234567.89"},
        {CellValue::fromText("0"), "0"},
        {CellValue::fromText("12"), "12"},
        {CellValue::fromText("张三"), "张三"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(toText(value), QString::fromUtf8(expected)) << expected;
}

TEST(DefaultConversion, AnErrorValueHasNoText) {
    EXPECT_THROW(toText(CellValue::fromError("#NAME?")), OfficeError);
}

struct KeyCase {
    CellValue value;
    double threshold;
    bool holds;
};

// The comparison is strict: 0.001 does not exceed 0.001. Numeric text is compared as a number even
// with blanks around it, so " -3 " fails. An empty text holds like a name, whereas an empty cell
// does not.
TEST(KeyCondition, HoldsForNamesErrorsAndNumbersAboveTheThreshold) {
    const KeyCase cases[] = {
        {CellValue::empty(), 0, false},
        {CellValue::empty(), 0.001, false},
        {CellValue::fromNumber(0), 0, false},
        {CellValue::fromNumber(-3), 0, false},
        {CellValue::fromNumber(0.0005), 0, true},
        {CellValue::fromNumber(0.0005), 0.001, false},
        {CellValue::fromNumber(0.0005), 0.0001, true},
        {CellValue::fromNumber(0.001), 0.001, false},
        {CellValue::fromText("0"), 0, false},
        {CellValue::fromText("0"), 0.0001, false},
        {CellValue::fromText("12"), 0, true},
        {CellValue::fromText("12"), 0.001, true},
        {CellValue::fromText(" -3 "), 0, false},
        {CellValue::fromText("张三"), 0, true},
        {CellValue::fromText("张三"), 0.001, true},
        {CellValue::fromText(""), 0, true},
        {CellValue::fromError("#N/A"), 0, true},
        {CellValue::fromError("#N/A"), 0.001, true},
    };
    for (const auto& [value, threshold, holds] : cases)
        EXPECT_EQ(exceedsThreshold(value, threshold), holds)
            << "value " << value.text.toStdString() << value.number << " threshold " << threshold;
}

} // namespace
