#pragma once

#include "types/VerificationType.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quvena::office {
struct Environment;
}

namespace quvena::formulas {
struct FormulaWriterDescription;
}

namespace quvena::reports {

// Rows of the text sheet that pair a placeholder (as the template holds it) with its value.
struct PlaceholderRange {
    int firstRow = 0;
    int lastRow = 0;
    int placeholderColumn = 0;
    int valueColumn = 0;
};

// The sheet a key condition tests: the report's text sheet, or one of its type's data sheets by
// its place in the type's list.
inline constexpr int kTextSheet = -1;

// Whether a row takes part: the cell (row, column) of the sheet is greater than the threshold,
// by the key condition of the workbook (a name or an error value counts as greater).
struct KeyCondition {
    int dataSheet = kTextSheet;
    int column = 0;
    double threshold = 0.0;
};

// One bookmark step: the text of the text sheet's cell (row, column) typed at the bookmark,
// then a TAB, a table paste, a backspace unless the step keeps the TAB, a paragraph mark where
// marked.
struct BookmarkStep {
    QString bookmark{};
    int column = 0;
    bool backspace = true;
    bool paragraph = false;
};

// Steps performed in order; a group with a condition of its own runs only when that (nested)
// condition holds as well.
struct BookmarkGroup {
    std::optional<KeyCondition> condition{};
    std::vector<BookmarkStep> steps{};
};

// The list walk over the text sheet: rows from lastRow down to firstRow, so that every list
// reads in row order (a bookmark stays in front of the text typed at it).
struct BookmarkTable {
    int lastRow = 0;
    int firstRow = 0;
    KeyCondition key{};
    std::vector<BookmarkGroup> groups{};
};

// Attachment 1, the detail table: a block of the report's text sheet holds one row of finished texts per
// shareholder (rows firstRow to lastRow; a row takes part when its first cell holds a text) and
// the totals in totalsRow, columns 1 to `columns`. The document's table that holds the bookmark
// keeps its heading rows, takes the shareholder rows below them (one row of the template grows
// into as many as needed) and the totals in the row after.
struct DetailTable {
    QString bookmark{};
    int headingRows = 0;
    int firstRow = 0;
    int lastRow = 0;
    int totalsRow = 0;
    int columns = 0;
};

// Where every report keeps attachment 1 (the workbook template lays it out so): the block in
// rows 101 to 150 of the report's text sheet, the totals in row 151; the document table has two
// heading rows and holds the bookmark "mxb" in its first heading cell.
inline DetailTable attachmentDetailTable(int columns) {
    return {.bookmark = QStringLiteral("mxb"),
            .headingRows = 2,
            .firstRow = 101,
            .lastRow = 150,
            .totalsRow = 151,
            .columns = columns};
}

// Where a report sits in the "刷新" menu: the menu control array and the index in it.
struct ReportMenuItem {
    QString name{};
    int index = -1;
};

// Which of its type's data sheets a builder refuses to work on while one is hidden.
enum class DataSheetGuard { AllDataSheets, FirstDataSheet, None };

// Everything that sets one report builder apart from the others. A report of a verification
// type takes its template, its data sheets, its parameter column, its text sheet and its
// formula writer from the type; a report of no type names its template and text sheet itself.
struct ReportDescription {
    ReportMenuItem menu{};
    QString caption{}; // the menu caption, also the report's name on the command line
    QString alias{};   // the ASCII name of the command line (matched in any letter case)
    std::optional<types::VerificationTypeId> type{};
    QString templateFile{}; // for a report of no type only
    QString textSheet{};    // for a report of no type only
    DataSheetGuard guard = DataSheetGuard::AllDataSheets;
    QString hiddenSheetMessage{};
    // The hidden-parameter message's own two texts; the guard is the type's parameter column.
    QString parameterMessageFirst{};
    QString parameterMessageSecond{};
    PlaceholderRange placeholders{};
    std::optional<BookmarkTable> lists{};
    // A second block of placeholder pairs, replaced after the lists: the wording of the report
    // that the first block has no rows left for (clauses that the workbook composes or leaves
    // out by their amounts, the signature block, the letter's parties).
    std::optional<PlaceholderRange> morePlaceholders{};
    // Filled after the lists and the second placeholder block, before the extra steps.
    std::optional<DetailTable> detailTable{};
    // Steps of the builder's own after the lists, before the status bar comes back.
    void (*extraSteps)(office::Environment&) = nullptr;
    // The engagement letter starts its word processor only once the marker guard has passed.
    bool startsWordAfterMarkerGuard = false;
};

// The facts a report takes from its type (or, without one, from itself).
QString templateFile(const ReportDescription& report);
QString textSheet(const ReportDescription& report);
// The data sheets the builder guards; empty for none.
QStringList guardedSheets(const ReportDescription& report);
// The column of 参数 whose hidden state refuses the report; empty for no guard.
QString parameterColumn(const ReportDescription& report);
// The sheet a key condition tests.
QString keySheet(const ReportDescription& report, const KeyCondition& key);
// The formula writer run before the document is made; nullptr for none.
const formulas::FormulaWriterDescription* formulaWriter(const ReportDescription& report);

} // namespace quvena::reports
