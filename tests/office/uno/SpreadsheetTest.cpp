// The spreadsheet operations against the real headless office.
#include "WorkbookFixture.h"

#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace quvena::testing {
namespace {

using office::CellValue;
using office::OfficeError;
using office::SheetVisibility;

class SpreadsheetTest : public WorkbookFixture {
protected:
    // The order matters: the digit names differ from the sheets' positions, so a name wrongly read
    // as an index hits another sheet. "6" is second, "1" is sixth and "7" is eleventh.
    SpreadsheetTest()
        : WorkbookFixture({QStringLiteral("参数"), QStringLiteral("6"), QStringLiteral("F"),
                           QStringLiteral("设立注册资本实收情况表"), QStringLiteral("J"), QStringLiteral("1"),
                           QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("5"),
                           QStringLiteral("7")}) {}
};

// Writes under "f" and reads under "F", then does the same kind of check for a name made of a
// digit.
TEST_F(SpreadsheetTest, SheetsAreFoundByNameWithoutRegardToCaseAndDigitsAreNames) {
    app->setCellValue(QStringLiteral("f"), QStringLiteral("a1"), QStringLiteral("小写写入"));
    EXPECT_EQ(app->cellValue(QStringLiteral("F"), QStringLiteral("A1")),
              CellValue::fromText(QStringLiteral("小写写入")));
    EXPECT_TRUE(app->hasSheet(QStringLiteral("f")));

    // "6" is the second sheet's name; the sixth sheet is "1".
    app->setCellValue(QStringLiteral("6"), 1, 1, QStringLiteral("名为6"));
    // Had "6" been taken as a position, the text would have landed on the sheet called "1", which
    // is why that sheet is checked for being empty.
    EXPECT_EQ(app->cellValue(QStringLiteral("6"), 1, 1), CellValue::fromText(QStringLiteral("名为6")));
    EXPECT_TRUE(app->cellValue(QStringLiteral("1"), 1, 1).isEmpty());
}

// Only hasSheet answers a missing name with false; the other calls tried here throw.
TEST_F(SpreadsheetTest, AMissingSheetFails) {
    EXPECT_FALSE(app->hasSheet(QStringLiteral("无此表")));
    EXPECT_THROW(app->cellValue(QStringLiteral("无此表"), QStringLiteral("A1")), OfficeError);
    EXPECT_THROW(app->setCellValue(QStringLiteral("无此表"), QStringLiteral("A1"), QStringLiteral("x")), OfficeError);
    EXPECT_THROW(app->selectSheet(QStringLiteral("无此表")), OfficeError);
    EXPECT_THROW(app->sheetVisibility(QStringLiteral("无此表")), OfficeError);
}

TEST_F(SpreadsheetTest, CellsReadAsEmptyNumberTextOrError) {
    const QString sheet = QStringLiteral("参数");
    // What is typed into the cell, and what reading the cell must then give.
    struct Case {
        QString typed;
        CellValue expected;
    };
    // Typed text is interpreted as in the application: "12" becomes a number and a leading equals
    // sign makes a formula. The last case differs from the first: a formula whose result is an
    // empty string reads as text of length zero, not as an empty cell.
    const Case cases[] = {
        {QString(), CellValue::empty()},
        {QStringLiteral("12"), CellValue::fromNumber(12)},
        {QStringLiteral("-3"), CellValue::fromNumber(-3)},
        {QStringLiteral("0.0005"), CellValue::fromNumber(0.0005)},
        {QStringLiteral("张三有限公司"), CellValue::fromText(QStringLiteral("张三有限公司"))},
        {QStringLiteral("=\"甲\"&\"乙\""), CellValue::fromText(QStringLiteral("甲乙"))},
        {QStringLiteral("=1+2"), CellValue::fromNumber(3)},
        {QStringLiteral("=\"\""), CellValue::fromText(QString())},
    };
    // Every case goes into the same cell, so each write must also replace the kind of value left
    // by the one before.
    for (const Case& c : cases) {
        app->setCellValue(sheet, QStringLiteral("C3"), c.typed);
        EXPECT_EQ(app->cellValue(sheet, QStringLiteral("c3")), c.expected) << c.typed.toStdString();
    }
}

// The write throws, yet the formula is not rolled back: the cell afterwards holds the error value
// with its text. Callers that catch the exception must not assume that the cell kept its old
// content.
TEST_F(SpreadsheetTest, AFormulaThatGivesAnErrorValueIsAFailedWrite) {
    const QString sheet = QStringLiteral("参数");
    EXPECT_THROW(app->setCellValue(sheet, QStringLiteral("A5"), QStringLiteral("=1/0")), OfficeError);
    const CellValue value = app->cellValue(sheet, QStringLiteral("A5"));
    EXPECT_TRUE(value.isError());
    EXPECT_EQ(value.text, QStringLiteral("#DIV/0!"));
    // Formulas are given in R1C1 notation, where RC means the formula's own cell position, here on
    // a sheet that does not exist.
    EXPECT_THROW(app->setCellValue(sheet, QStringLiteral("A6"), QStringLiteral("=无此表!RC")), OfficeError);
    EXPECT_THROW(app->setCellValue(sheet, QStringLiteral("A7"), QStringLiteral("=NOSUCHFUNCTION(1)")), OfficeError);
}

TEST_F(SpreadsheetTest, ColumnValuesReadOneColumnInOneCall) {
    const QString sheet = QStringLiteral("J");
    // The numeric form takes the row first and then the column, so these two writes go to D2 and
    // D4.
    app->setCellValue(sheet, 2, 4, QStringLiteral("甲"));
    app->setCellValue(sheet, 4, 4, QStringLiteral("5"));
    // Here the column comes first, then the first and last row, both included: column 4, rows 1 to
    // 4. The result index is the row minus the first row, so D2 is values[1] and D4 is values[3].
    const auto values = app->columnValues(sheet, 4, 1, 4);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_TRUE(values[0].isEmpty());
    EXPECT_EQ(values[1], CellValue::fromText(QStringLiteral("甲")));
    EXPECT_TRUE(values[2].isEmpty());
    EXPECT_EQ(values[3], CellValue::fromNumber(5));
}

// A column window read in one go holds exactly what each cell's own read gives: empty cells,
// numbers, texts (one reading as a number, one empty result), formula results of each kind and
// error values with their text.
TEST_F(SpreadsheetTest, AColumnWindowReadsAsItsCellsOneByOne) {
    const QString sheet = QStringLiteral("J");
    // Entry n goes to row 20 + n, and the relative references count from there. The fifth entry
    // sits in row 24, so R[-2]C is row 22 and gives 张三、李四. The entries in rows 25 and 28 also
    // point at the text in row 22, but use it as a number.
    const QStringList inputs{QString(),
                             QStringLiteral("12.5"),
                             QStringLiteral("张三、"),
                             QStringLiteral("=\"\""),
                             QStringLiteral("=R[-2]C&\"李四\""),
                             QStringLiteral("=R[-3]C*2"),
                             QStringLiteral("'007"),
                             QString(),
                             QStringLiteral("=ROUND(R[-6]C,0)")};
    // A formula that gives an error value throws although it stays in the cell. That is swallowed
    // here because the comparison below wants such cells too.
    for (int row = 0; row < int(inputs.size()); ++row)
        try {
            app->setCellValue(sheet, 20 + row, 2, inputs[row]);
        } catch (const OfficeError&) {
        }
    EXPECT_THROW(app->setCellValue(sheet, 29, 2, QStringLiteral("=1/0")), OfficeError); // it stays in the cell
    // The window starts one row above the inputs and ends one row below the error in row 29, so
    // empty cells at both edges are covered: rows 19 to 30 make 12 values.
    const auto values = app->columnValues(sheet, 2, 19, 30);
    ASSERT_EQ(values.size(), 12u);
    for (int row = 19; row <= 30; ++row)
        EXPECT_EQ(values[size_t(row - 19)], app->cellValue(sheet, row, 2)) << "row " << row;
    // Index 10 is row 29, the division by zero, and index 5 is row 24, the joined text. These
    // fixed checks guard against both ways of reading being wrong alike.
    EXPECT_EQ(values[10].kind, CellValue::Kind::Error);
    EXPECT_EQ(values[5], CellValue::fromText(QStringLiteral("张三、李四")));

    // Several columns in one go, the same cells two rows lower in column D and none in C.
    for (int row = 0; row < int(inputs.size()); ++row)
        try {
            // The relative references move along with the cells, so column D holds the same
            // results two rows lower, from row 22 on.
            app->setCellValue(sheet, 22 + row, 4, inputs[row]);
        } catch (const OfficeError&) {
        }
    EXPECT_THROW(app->setCellValue(sheet, 31, 4, QStringLiteral("=1/0")), OfficeError);
    // Columns 2 to 4 and rows 19 to 33, all included: three lists of 15 values. The outer index is
    // the column minus 2 and the inner one the row minus 19.
    const auto columns = app->columnsValues(sheet, 2, 4, 19, 33);
    ASSERT_EQ(columns.size(), 3u);
    for (int column = 2; column <= 4; ++column) {
        ASSERT_EQ(columns[size_t(column - 2)].size(), 15u);
        for (int row = 19; row <= 33; ++row)
            EXPECT_EQ(columns[size_t(column - 2)][size_t(row - 19)], app->cellValue(sheet, row, column))
                << "column " << column << " row " << row;
    }
    // Column D is index 2, and row 31 with the division by zero is 31 - 19 = 12.
    EXPECT_EQ(columns[2][12].kind, CellValue::Kind::Error);
}

// Index 1 is black and 3 is red. Setting 1 after 3 shows that the colour can be taken back, and 0
// is refused as an index.
TEST_F(SpreadsheetTest, FontColourIndexes) {
    const QString sheet = QStringLiteral("J");
    EXPECT_EQ(app->fontColorIndex(sheet, QStringLiteral("A1")), 1); // automatic reads as black
    app->setFontColorIndex(sheet, QStringLiteral("A1"), 3);
    EXPECT_EQ(app->fontColorIndex(sheet, QStringLiteral("A1")), 3);
    app->setFontColorIndex(sheet, QStringLiteral("A1"), 1);
    EXPECT_EQ(app->fontColorIndex(sheet, QStringLiteral("A1")), 1);
    EXPECT_THROW(app->setFontColorIndex(sheet, QStringLiteral("A1"), 0), OfficeError);
}

// A cell whose runs carry their own red (the index cells of a workbook file that mix Chinese with
// digits or brackets) turns black as a whole, and back to red.
TEST_F(SpreadsheetTest, FontColourColoursTheTextRunsOfRichText) {
    const QString sheet = QStringLiteral("参数");
    // The opened copy becomes the workbook that the following calls work on. Its brackets are the
    // second and fourth run, so they are the ones with a red span of their own.
    app->openWorkbookCopy(files.writeRichTextWorkbook(
        QStringLiteral("索引.fods"), sheet,
        {QStringLiteral("分期注册资本实收情况表"), QStringLiteral("("), QStringLiteral("首次"), QStringLiteral(")")}));
    EXPECT_EQ(app->fontColorIndex(sheet, QStringLiteral("A1")), 3);
    // Colouring the cell alone would not be enough, since a colour on a text run overrides the
    // cell's.
    app->setFontColorIndex(sheet, QStringLiteral("A1"), 1);
    EXPECT_EQ(app->fontColorIndex(sheet, QStringLiteral("A1")), 1);
    app->setFontColorIndex(sheet, QStringLiteral("A1"), 3);
    EXPECT_EQ(app->fontColorIndex(sheet, QStringLiteral("A1")), 3);
    // Recolouring must leave the text whole, with the four runs still joined in order.
    EXPECT_EQ(app->cellValue(sheet, QStringLiteral("A1")),
              CellValue::fromText(QStringLiteral("分期注册资本实收情况表(首次)")));
}

// Areas are column letters or letter ranges joined with commas, in either case. The question
// whether columns are hidden is answered with true only if every column of every area is.
TEST_F(SpreadsheetTest, ColumnsHideAndShowByAreasJoinedWithAComma) {
    const QString sheet = QStringLiteral("参数");
    app->setColumnsHidden(sheet, QStringLiteral("d:e,h:q"), true);
    EXPECT_TRUE(app->columnsHidden(sheet, QStringLiteral("D:E,H:Q")));
    EXPECT_TRUE(app->columnsHidden(sheet, QStringLiteral("q")));
    EXPECT_FALSE(app->columnsHidden(sheet, QStringLiteral("F:G")));
    // D and E are hidden but F is not, so the whole range counts as not hidden.
    EXPECT_FALSE(app->columnsHidden(sheet, QStringLiteral("D:F")));
    // Shows part of what was hidden: E goes from the first area and H to P from the second, which
    // leaves just D and Q hidden.
    app->setColumnsHidden(sheet, QStringLiteral("E,H:P"), false);
    EXPECT_TRUE(app->columnsHidden(sheet, QStringLiteral("D,Q")));
    EXPECT_FALSE(app->columnsHidden(sheet, QStringLiteral("E")));
    // A range of rows is not a column address and is refused.
    EXPECT_THROW(app->setColumnsHidden(sheet, QStringLiteral("1:2"), true), OfficeError);
}

TEST_F(SpreadsheetTest, SheetVisibilityAndSelection) {
    EXPECT_EQ(app->sheetVisibility(QStringLiteral("J")), SheetVisibility::Visible);
    app->setSheetVisible(QStringLiteral("j"), false);
    EXPECT_EQ(app->sheetVisibility(QStringLiteral("J")), SheetVisibility::Hidden);
    // A hidden sheet cannot be selected; it has to be made visible first, as is done further down.
    EXPECT_THROW(app->selectSheet(QStringLiteral("J")), OfficeError);

    app->selectSheet(QStringLiteral("f"));
    EXPECT_EQ(app->activeSheetName(), QStringLiteral("F"));
    app->setSheetVisible(QStringLiteral("J"), true);
    app->selectSheet(QStringLiteral("J"));
    EXPECT_EQ(app->activeSheetName(), QStringLiteral("J"));
}

TEST_F(SpreadsheetTest, TheLastVisibleSheetCannotBeHidden) {
    const QStringList names = app->sheetNames();
    // Starts at 1 so that the first sheet is left as the only visible one.
    for (qsizetype index = 1; index < names.size(); ++index)
        app->setSheetVisible(names[index], false);
    EXPECT_THROW(app->setSheetVisible(names[0], false), OfficeError);
    // The refused call must not have hidden the sheet before throwing.
    EXPECT_EQ(app->sheetVisibility(names[0]), SheetVisibility::Visible);
}

TEST_F(SpreadsheetTest, SelectingARangeMakesItsTopLeftCellActive) {
    app->selectSheet(QStringLiteral("J"));
    app->selectRange(QStringLiteral("c5:D7"));
    // C5 is the top-left cell of the range: row 5, column 3, both counted from 1.
    EXPECT_EQ(app->activeCellRow(), 5);
    EXPECT_EQ(app->activeCellColumn(), 3);
    EXPECT_THROW(app->selectRange(QStringLiteral("不是地址")), OfficeError);
}

// The active cell is the view's cursor, not the top-left cell of the selection.
TEST_F(SpreadsheetTest, TheActiveCellIsWhereADragStarted) {
    app->selectSheet(QStringLiteral("J"));
    // A drag from one cell to another, with the row and column of the active cell expected after
    // it.
    struct Drag {
        const char* from;
        const char* to;
        int row;
        int column;
    };
    // The first two drags run upwards or to the left, where the start is not the top-left cell: E4
    // to B2 selects B2:E4 but leaves E4 active, row 4 and column 5. The last runs down and right,
    // where both agree.
    for (const Drag& drag : {Drag{"C9", "C2", 9, 3}, Drag{"E4", "B2", 4, 5}, Drag{"B2", "D6", 2, 2}}) {
        SCOPED_TRACE(std::string(drag.from) + " to " + drag.to);
        app->dragSelection(QString::fromLatin1(drag.from), QString::fromLatin1(drag.to));
        EXPECT_EQ(app->activeCellRow(), drag.row);
        EXPECT_EQ(app->activeCellColumn(), drag.column);
    }
    // The column width is the one of the cursor's column.
    app->selectRange(QStringLiteral("B1"));
    // B and E get different widths so that the result tells which column was read. The drag from
    // E3 to B3 covers both, and 15 is the width of E, where it started.
    app->setSelectionColumnWidth(QStringLiteral("7"));
    app->selectRange(QStringLiteral("E1"));
    app->setSelectionColumnWidth(QStringLiteral("15"));
    app->dragSelection(QStringLiteral("E3"), QStringLiteral("B3"));
    EXPECT_DOUBLE_EQ(app->activeCellColumnWidth(), 15);
}

TEST_F(SpreadsheetTest, ColumnWidthsInCharacters) {
    app->selectSheet(QStringLiteral("J"));
    app->selectRange(QStringLiteral("B1:C1"));
    // The width applies to every selected column, so both B and C are checked.
    app->setSelectionColumnWidth(QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(app->columnWidth(QStringLiteral("J"), QStringLiteral("B")), 12);
    EXPECT_DOUBLE_EQ(app->columnWidth(QStringLiteral("J"), QStringLiteral("C")), 12);
    EXPECT_DOUBLE_EQ(app->activeCellColumnWidth(), 12);
    // Zero is a valid width and reads back as 0.
    app->setSelectionColumnWidth(QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(app->columnWidth(QStringLiteral("J"), QStringLiteral("B")), 0);
    // The largest width tried that is accepted. It is also the value that B must keep through the
    // refused inputs below, so it differs from all of them.
    app->setSelectionColumnWidth(QStringLiteral("255"));

    // Too large, not a number, negative and empty: each must throw and leave the width at 255.
    for (const QString& bad : {QStringLiteral("300"), QStringLiteral("abc"), QStringLiteral("-1"), QString()}) {
        EXPECT_THROW(app->setSelectionColumnWidth(bad), OfficeError) << bad.toStdString();
        EXPECT_DOUBLE_EQ(app->columnWidth(QStringLiteral("J"), QStringLiteral("B")), 255);
    }
}

TEST_F(SpreadsheetTest, AutoFitFitsTheSelectedColumnsToTheirContent) {
    app->selectSheet(QStringLiteral("J"));
    app->setCellValue(QStringLiteral("J"), QStringLiteral("B3"),
                      QStringLiteral("一段相当长的文字，比默认列宽长得多得多"));
    app->selectRange(QStringLiteral("B1"));
    // Made narrow first, so that a width above 15 can only come from the auto-fit.
    app->setSelectionColumnWidth(QStringLiteral("2"));
    app->autoFitSelectionColumns();
    // Only a lower bound is checked, because the fitted width depends on the fonts at hand.
    EXPECT_GT(app->columnWidth(QStringLiteral("J"), QStringLiteral("B")), 15);
}

TEST_F(SpreadsheetTest, VisibilityOfAnOfficeWeStartedAndScreenUpdating) {
    // The office started for the tests is not visible until it is told to be.
    EXPECT_FALSE(app->isVisible());
    app->setVisible(true);
    EXPECT_TRUE(app->isVisible());
    app->setVisible(false);
    EXPECT_FALSE(app->isVisible());

    // With redrawing suspended, writes, reads and selections work as before.
    app->setScreenUpdating(false);
    // Suspending twice is harmless, and the single call with true below is followed by a selection
    // that must still work.
    app->setScreenUpdating(false);
    app->setCellValue(QStringLiteral("J"), QStringLiteral("A1"), QStringLiteral("=1+1"));
    EXPECT_EQ(app->cellValue(QStringLiteral("J"), QStringLiteral("A1")), CellValue::fromNumber(2));
    app->selectSheet(QStringLiteral("F"));
    EXPECT_EQ(app->activeSheetName(), QStringLiteral("F"));
    app->setScreenUpdating(true);
    app->selectSheet(QStringLiteral("J"));
    EXPECT_EQ(app->activeSheetName(), QStringLiteral("J"));
}

} // namespace
} // namespace quvena::testing
