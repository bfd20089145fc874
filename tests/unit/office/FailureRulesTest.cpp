/*
 * Checks what the two wrappers make of an exception. skipOnFailure drops an OfficeError so that
 * the next step runs, and holdsUnlessFails turns one into true, or into false when it carries the
 * loss Ended or NoAnswer. The last test pins the address functions, which count rows and columns
 * from 1.
 */
#include "ports/FailureRules.h"
#include "office/Address.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace quvena::office;

namespace {

TEST(FailureRules, SkippedStepsLetTheProcedureGoOn) {
    QStringList done;
    skipOnFailure([&] { done << "one"; });
    skipOnFailure([&] {
        throw OfficeError("refused");
        done << "never";
    });
    skipOnFailure([&] { done << "three"; });
    EXPECT_EQ(done, QStringList({"one", "three"}));
}

TEST(FailureRules, AConditionThatCannotBeEvaluatedHolds) {
    EXPECT_TRUE(holdsUnlessFails([]() -> bool { throw OfficeError("gone"); }));
    EXPECT_FALSE(holdsUnlessFails([] { return false; }));
}

// An office that went decides no condition: no guard acts on a look it never got.
TEST(FailureRules, AConditionCutShortByTheOfficesLossDoesNotHold) {
    for (const OfficeLoss loss : {OfficeLoss::Ended, OfficeLoss::NoAnswer})
        EXPECT_FALSE(holdsUnlessFails([&]() -> bool { throw OfficeError("lost", loss); }));
}

TEST(FailureRules, OnlyOfficeErrorsAreCaught) {
    EXPECT_THROW(skipOnFailure([] { throw std::logic_error("our own bug"); }), std::logic_error);
}

TEST(Addresses, ParseCellsRangesAndColumnAreas) {
    EXPECT_EQ(parseCellAddress("a1"), (CellAddress{1, 1}));
    // The dollar signs are dropped and the row comes first: Q is the 17th letter, so the result is
    // row 12, column 17.
    EXPECT_EQ(parseCellAddress("$Q$12"), (CellAddress{12, 17}));
    EXPECT_FALSE(parseCellAddress("D"));
    EXPECT_FALSE(parseCellAddress("9D"));
    EXPECT_EQ(parseColumnRanges("d:e,h:q"), (std::vector<std::pair<int, int>>{{4, 5}, {8, 17}}));
    EXPECT_EQ(parseColumnRanges("D:D"), (std::vector<std::pair<int, int>>{{4, 4}}));
    // One bad part voids the list: the empty part after the comma loses d:e as well.
    EXPECT_TRUE(parseColumnRanges("d:e,").empty());
    EXPECT_EQ(columnLetters(27), "AA");
    EXPECT_EQ(cellAddressText(9, 4), "D9");
}

} // namespace
