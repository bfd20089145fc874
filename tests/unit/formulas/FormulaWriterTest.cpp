/*
 * Runs the formula writers on a fake spreadsheet and checks which rows receive formulas, in which
 * column order, and the exact text of some of them. A table of expectations drives the
 * parameterised tests through every writer, and the single tests below pick their writer from the
 * same table by position. A test builds a fixture, usually fills key cells in column A of the key
 * sheet, calls writeFormulas, then looks at the recorded calls or at the formulas the fake stored.
 * The failure tests make the fake refuse reads or writes, or take the office away.
 */
#include "FormulaWriters.h"

#include "CommandFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

using namespace quvena;
using namespace quvena::testing;
using office::CellValue;

namespace {

// What each writer must do, written out independently of the descriptions.
struct WriterCase {
    // Also used as the suffix of the generated test name, so it must be unique and made of letters
    // and digits.
    const char* name;
    types::VerificationTypeId type;
    QString textSheet;
    // Both ends are inclusive: 9 to 58 is 50 rows, and the other windows are 50 rows long too.
    int firstRow;
    int lastRow;
    // A row of the text sheet is written or skipped by column A of this sheet, in the row of the
    // same number.
    QString keySheet;
    // A numeric key must be greater than this: 0.0005 writes the row at threshold 0 but not at
    // 0.001.
    double threshold;
    QStringList columns;
};

// The order matters: tests below take entries 0, 1, 4, 5 and 6 by index, so a new writer belongs
// at the end.
std::vector<WriterCase> writerCases() {
    return {
        {"Establishment",
         types::VerificationTypeId::Establishment,
         "J",
         9,
         58,
         "设立注册资本实收情况表",
         0.001,
         {"D", "E", "F"}},
        {"Increase",
         types::VerificationTypeId::Increase,
         "ZZ",
         9,
         58,
         "新增注册资本实收情况表2",
         0.001,
         {"A", "B", "C", "D", "I"}},
        {"InstalmentFirst",
         types::VerificationTypeId::InstalmentFirst,
         "G",
         9,
         58,
         "分期注册资本实收情况表(首次)",
         0.001,
         {"N", "O"}},
        {"InstalmentLater",
         types::VerificationTypeId::InstalmentLater,
         "fsc",
         8,
         57,
         "累计注册资本实收情况(分期非首次)",
         0.001,
         {"A", "K", "L", "M", "N"}},
        {"Reduction",
         types::VerificationTypeId::Reduction,
         "F",
         9,
         58,
         "减少注册资本实收情况表2",
         0,
         {"A", "B", "C", "D", "E"}},
        {"InstalmentIncrease",
         types::VerificationTypeId::InstalmentIncrease,
         "slzz",
         3,
         52,
         "分期补足后增加注册资本",
         0,
         {"D", "E", "F", "G"}},
        {"ReserveIncrease",
         types::VerificationTypeId::ReserveIncrease,
         "6",
         2,
         51,
         "资本、盈余、未分配利润增资 (主参表)",
         0,
         {"E", "F"}},
    };
}

struct WriterFixture : CommandFixture {
    explicit WriterFixture(const WriterCase& writer) {
        sheet(writer.textSheet);
        sheet(writer.keySheet);
    }
    // Rows of the text sheet that received formulas, with the columns in the order written.
    std::map<int, QStringList> writtenRows() const {
        // "setCellValue J D9 =IF(..." yields column D and row 9. The sheet name is matched but not
        // kept, and only values beginning with "=" count. The fake records a call even when it
        // refuses the write, so this shows attempts rather than stored results.
        static const QRegularExpression written(QStringLiteral("^setCellValue (\\S+) ([A-Z]+)(\\d+) ="));
        // Sorted by row, so the first and last entries are the lowest and highest rows written.
        std::map<int, QStringList> rows;
        for (const QString& call : spreadsheet->calls) {
            const auto match = written.match(call);
            if (match.hasMatch())
                rows[match.captured(3).toInt()] << match.captured(2);
        }
        return rows;
    }
};

// Carries only the parameter. The tests build WriterFixture themselves because its constructor
// needs the case, and one test needs a new fixture for every key.
class EachWriter : public ::testing::TestWithParam<WriterCase> {};

TEST_P(EachWriter, WritesItsColumnsInOrderForEveryRowOfItsWindowAndNoOther) {
    const WriterCase& writer = GetParam();
    WriterFixture fixture(writer);
    // The keys run past both ends of each window, so a writer that strays outside its own rows is
    // caught.
    for (int row = 1; row <= 60; ++row)
        fixture.sheet(writer.keySheet).putText(QStringLiteral("A%1").arg(row), QStringLiteral("股东%1").arg(row));
    quvena::testing::writeFormulas(fixture.env, writer.type);

    const auto rows = fixture.writtenRows();
    // Has to stop the test on a mismatch, since an empty map has no first or last entry to read
    // below.
    ASSERT_EQ(int(rows.size()), writer.lastRow - writer.firstRow + 1);
    EXPECT_EQ(rows.begin()->first, writer.firstRow);
    EXPECT_EQ(rows.rbegin()->first, writer.lastRow);
    for (const auto& [row, columns] : rows)
        EXPECT_EQ(columns, writer.columns) << "row " << row;
    // Each cell holds exactly what was written, a formula in R1C1 notation.
    const QString first = fixture.spreadsheet->cellFormulaR1C1(writer.textSheet, writer.columns.front() + "9");
    // Row 9 lies inside every window in the table, so one row number serves all the writers.
    EXPECT_TRUE(first.startsWith(QStringLiteral("=IF(")));
}

TEST_P(EachWriter, KeyCellDecidesByItsThreshold) {
    const WriterCase& writer = GetParam();
    // The second row of the window, for example 10 for Establishment and 3 for ReserveIncrease.
    const int row = writer.firstRow + 1;
    struct KeyCase {
        const char* what;
        CellValue value;
        bool written;
    };
    // Text holds unless it is "0", and an error value holds as well. Numbers are compared with the
    // threshold, so zero and negatives fail for every writer, while 0.002 passes even at 0.001.
    const std::vector<KeyCase> keys{
        {"a name", CellValue::fromText("张三"), true},
        {"an error value", CellValue::fromError("#N/A"), true},
        {"the text 12", CellValue::fromText("12"), true},
        {"0.0005", CellValue::fromNumber(0.0005), writer.threshold < 0.0005},
        {"0.002", CellValue::fromNumber(0.002), true},
        {"the text 0", CellValue::fromText("0"), false},
        {"the number 0", CellValue::fromNumber(0), false},
        {"-3", CellValue::fromNumber(-3), false},
        {"an empty cell", CellValue::empty(), false},
    };
    // A new fixture for each key keeps the calls recorded for the previous one out of the count.
    for (const KeyCase& key : keys) {
        WriterFixture fixture(writer);
        fixture.sheet(writer.keySheet).put(QStringLiteral("A%1").arg(row), key.value);
        quvena::testing::writeFormulas(fixture.env, writer.type);
        EXPECT_EQ(fixture.writtenRows().count(row) == 1, key.written) << writer.name << ": " << key.what;
        // The rest of the window has empty keys, so a total above one would mean that a row
        // without a key was written.
        EXPECT_EQ(fixture.writtenRows().size(), key.written ? 1u : 0u) << writer.name << ": " << key.what;
    }
}

TEST_P(EachWriter, KeyCellsThatCannotBeReadLetEveryRowTakePart) {
    const WriterCase& writer = GetParam();
    WriterFixture fixture(writer);
    // With the key sheet removed no key can be read. An unreadable key counts as holding, so the
    // whole window is written instead of nothing.
    fixture.workbook().sheets.erase(std::remove_if(fixture.workbook().sheets.begin(), fixture.workbook().sheets.end(),
                                                   [&](const FakeSheet& s) { return s.name == writer.keySheet; }),
                                    fixture.workbook().sheets.end());
    fixture.sheet(writer.textSheet);
    quvena::testing::writeFormulas(fixture.env, writer.type);
    EXPECT_EQ(int(fixture.writtenRows().size()), writer.lastRow - writer.firstRow + 1);
}

// Every TEST_P above runs once per table entry, with the writer's name at the end of the test
// name.
INSTANTIATE_TEST_SUITE_P(FormulaWriters, EachWriter, ::testing::ValuesIn(writerCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EstablishmentFormulas, ThreeShareholdersGiveNineCellsWithTheQuotedTexts) {
    const WriterCase writer = writerCases()[0];
    WriterFixture fixture(writer);
    FakeSheet& data = fixture.sheet(QStringLiteral("设立注册资本实收情况表"));
    data.putText("A9", "甲公司");
    data.putText("A10", "乙公司");
    data.putText("A11", "丙某");
    quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::Establishment);

    EXPECT_EQ(fixture.writtenRows(),
              (std::map<int, QStringList>{{9, {"D", "E", "F"}}, {10, {"D", "E", "F"}}, {11, {"D", "E", "F"}}}));
    // Seen from D11, RC[-3] is A11 and R[1]C[-3] is A12. The separator "、" is added only if the
    // next row has a name, so the last shareholder, here in row 11, gets none.
    EXPECT_EQ(
        fixture.spreadsheet->cellFormulaR1C1("J", "D11"),
        QStringLiteral(
            R"(=IF(设立注册资本实收情况表!R[1]C[-3]<>0,设立注册资本实收情况表!RC[-3]&"、",设立注册资本实收情况表!RC[-3]))"));
    // The payment sentence reads the money of the row (D) and, from the columns the template keeps
    // beside the row on J, what came in by the cut-off: the four other methods (AF to AI), the total
    // (AJ) and the fifth method's name (AL); the deposit day, bank and account in J B8, B13 and B14.
    const QString payment = fixture.spreadsheet->cellFormulaR1C1("J", "F9");
    // F is column 6, so RC[26] is column 32 (AF), RC[32] is column 38 (AL), and R8C[-4] is column
    // 2 of row 8, B8.
    for (const char* read : {"设立注册资本实收情况表!RC[-2]", "RC[26]", "RC[27]", "RC[28]", "RC[29]", "RC[30]",
                             "RC[32]", "R8C[-4]", "R13C[-4]", "R14C[-4]"})
        EXPECT_TRUE(payment.contains(QString::fromUtf8(read))) << read;
    // Seen from F9 this would be I9 of the data sheet.
    EXPECT_FALSE(payment.contains(QStringLiteral("设立注册资本实收情况表!RC[3]"))) << "the typed total";
}

TEST(EstablishmentFormulas, AGapRowIsSkippedAndTheRowsBelowAreWritten) {
    WriterFixture fixture(writerCases()[0]);
    FakeSheet& data = fixture.sheet(QStringLiteral("设立注册资本实收情况表"));
    data.putText("A9", "甲");
    // A10 stays empty. A writer that took the first empty key for the end of the list would lose
    // row 11.
    data.putText("A11", "丙");
    quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::Establishment);
    const auto rows = fixture.writtenRows();
    EXPECT_EQ(rows.count(9), 1u);
    EXPECT_EQ(rows.count(10), 0u);
    EXPECT_EQ(rows.count(11), 1u);
}

TEST(IncreaseFormulas, NameListTextKeepsItsBlanks) {
    WriterFixture fixture(writerCases()[1]);
    fixture.sheet(QStringLiteral("新增注册资本实收情况表2")).putText("A9", "甲");
    quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::Increase);
    // The comparison is exact, including the blanks before ">" and around "&". Here the next row's
    // cell, A10, is tested against 0.001, not for being different from 0 as in the Establishment
    // formula.
    EXPECT_EQ(
        fixture.spreadsheet->cellFormulaR1C1("ZZ", "A9"),
        QStringLiteral(
            R"(=IF(新增注册资本实收情况表2!R[1]C >0.001,新增注册资本实收情况表2!RC & "、"  ,新增注册资本实收情况表2!RC))"));
}

TEST(ReductionFormulas, AddressesColumnAOnFAndTheOthersOnLowerCaseF) {
    WriterFixture fixture(writerCases()[4]);
    fixture.sheet(QStringLiteral("减少注册资本实收情况表2")).putText("A9", "甲");
    quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::Reduction);
    QStringList sheets;
    // Fields 1 and 2 of "setCellValue F A9 ..." are the sheet as the writer spelled it and the
    // cell address.
    for (const QString& call : fixture.spreadsheetCalls("setCellValue"))
        sheets << call.section(u' ', 1, 2);
    EXPECT_EQ(sheets, (QStringList{"F A9", "f B9", "f C9", "f D9", "f E9"}));
    // Both spellings reach the one sheet F.
    for (const char* column : {"A9", "B9", "C9", "D9", "E9"})
        EXPECT_FALSE(fixture.spreadsheet->cellFormulaR1C1("F", column).isEmpty()) << column;
}

TEST(InstalmentIncreaseFormulas, RowThreeIsKeyedAtDataRowThreeAndReadsRowNine) {
    WriterFixture fixture(writerCases()[5]);
    fixture.sheet(QStringLiteral("分期补足后增加注册资本")).putText("A3", "甲");
    quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::InstalmentIncrease);
    EXPECT_EQ(fixture.writtenRows(), (std::map<int, QStringList>{{3, {"D", "E", "F", "G"}}}));
    // The key is A3, but the text comes from six rows further down: from D3, R[6]C[-3] is A9 and
    // R[7]C[-3] is A10, which decides about the separator.
    EXPECT_EQ(
        fixture.spreadsheet->cellFormulaR1C1("slzz", "D3"),
        QStringLiteral(
            R"(=IF(分期补足后增加注册资本!R[7]C[-3]<>0,分期补足后增加注册资本!R[6]C[-3]&"、",分期补足后增加注册资本!R[6]C[-3]))"));
}

TEST(ReserveIncreaseFormulas, SentenceBeginsWithOneBlank) {
    WriterFixture fixture(writerCases()[6]);
    fixture.sheet(QStringLiteral("资本、盈余、未分配利润增资 (主参表)")).putText("A2", "甲");
    quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::ReserveIncrease);
    // Only the beginning of the formula is compared. From F2, R[6]C[-5] is A8 and R[6]C[3] is I8
    // of the second sheet, while R3C15 is the fixed cell O3 of 参数, whose text chooses between
    // "股本总额" and "出资额".
    EXPECT_TRUE(fixture.spreadsheet->cellFormulaR1C1("6", "F2").startsWith(QStringLiteral(
        R"(=IF('资本、盈余、未分配利润增资 (主参表)'!R[6]C[-5]<>0," "&'资本、盈余、未分配利润增资 (主参表)'!R[6]C[-5]&IF(OR(ISNUMBER(FIND("股份有限公司",参数!R3C15)),ISNUMBER(FIND("股份公司",参数!R3C15))),"股本总额","出资额")&'资本、盈余、未分配利润增资（正表）'!R[6]C[3]&)")));
}

TEST(FormulaWriterFailures, AFailingColumnReadFallsBackToOneReadPerKeyCell) {
    WriterFixture fixture(writerCases()[0]);
    FakeSheet& data = fixture.sheet(QStringLiteral("设立注册资本实收情况表"));
    data.putText("A9", "甲");
    data.putNumber("A10", 0);
    data.putText("A11", "丙");
    // Only the read of a whole column fails; reads of single cells still work.
    fixture.spreadsheet->failWhen = [](const QString& operation, const QString&) {
        return operation == "columnValues";
    };
    quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::Establishment);
    const auto rows = fixture.writtenRows();
    EXPECT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows.count(9), 1u);
    EXPECT_EQ(rows.count(11), 1u);
    // One read for each row from 9 to 58, whether or not its key cell is filled.
    EXPECT_EQ(fixture.spreadsheetCalls("cellValue 设立注册资本实收情况表").size(), 50);
}

TEST(FormulaWriterFailures, KeyReadsThatAllFailCountAsHolding) {
    WriterFixture fixture(writerCases()[0]);
    // The sheet exists here, but both the column read and the single reads that follow it are
    // refused. Writes are let through.
    fixture.spreadsheet->failWhen = [](const QString& operation, const QString& sheet) {
        return sheet == QStringLiteral("设立注册资本实收情况表") && operation != "setCellValue";
    };
    quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::Establishment);
    EXPECT_EQ(fixture.writtenRows().size(), 50u);
}

TEST(FormulaWriterFailures, RefusedWritesAreSkippedOneByOne) {
    WriterFixture fixture(writerCases()[0]);
    FakeSheet& data = fixture.sheet(QStringLiteral("设立注册资本实收情况表"));
    data.putText("A9", "甲");
    data.putText("A10", "乙");
    FakeSheet& text = fixture.sheet(QStringLiteral("J"));
    text.isProtected = true;
    // E9 follows the refused D9 in the same row, and F10 comes after refusals in both rows, so
    // their formulas show that a refusal ends neither the row nor the run.
    text.unlock("E9");
    text.unlock("F10");
    quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::Establishment);
    // Every write was tried; only the unlocked cells took their formulas.
    EXPECT_EQ(fixture.spreadsheetCalls("setCellValue").size(), 6);
    EXPECT_EQ(fixture.spreadsheet->cellFormulaR1C1("J", "D9"), QString());
    EXPECT_FALSE(fixture.spreadsheet->cellFormulaR1C1("J", "E9").isEmpty());
    EXPECT_FALSE(fixture.spreadsheet->cellFormulaR1C1("J", "F10").isEmpty());
}

TEST(FormulaWriterFailures, NoOfficeAtAllReportsNothingAndThrowsNothing) {
    WriterFixture fixture(writerCases()[0]);
    // No office is running and none can be started, so the writer has nothing to attach to.
    fixture.backend.running.reset();
    fixture.backend.canStart = false;
    EXPECT_NO_THROW(quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::Establishment));
    EXPECT_TRUE(fixture.messages.texts.isEmpty());
}

TEST(FormulaWriterFailures, RepeatedRunsLeaveTheSameWorkbook) {
    WriterFixture fixture(writerCases()[1]);
    fixture.sheet(QStringLiteral("新增注册资本实收情况表2")).putText("A9", "甲");
    quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::Increase);
    // Counted after the first run: the second must overwrite the same cells and add none.
    const auto before = fixture.sheet("ZZ").cells.size();
    const QString formula = fixture.spreadsheet->cellFormulaR1C1("ZZ", "C9");
    quvena::testing::writeFormulas(fixture.env, types::VerificationTypeId::Increase);
    EXPECT_EQ(fixture.sheet("ZZ").cells.size(), before);
    EXPECT_EQ(fixture.spreadsheet->cellFormulaR1C1("ZZ", "C9"), formula);
}

} // namespace
