#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace quvena::office {
struct Environment;
}

namespace quvena::reports {

// Rows of a text sheet that pair a placeholder (as the template holds it) with its value.
struct PlaceholderRange {
    QString sheet{};
    int firstRow = 0;
    int lastRow = 0;
    int placeholderColumn = 0;
    int valueColumn = 0;
};

// Whether a row takes part: the cell (row, column) of the sheet is greater than the threshold,
// by the key condition of the workbook (a name or an error value counts as greater).
struct KeyCondition {
    QString sheet{};
    int column = 0;
    double threshold = 0.0;
};

// One bookmark step: the text of the text sheet's cell (row, column) typed at the bookmark,
// then a TAB, a table paste, a backspace unless the step keeps the TAB, a paragraph mark
// where marked.
struct BookmarkStep {
    QString bookmark{};
    int column = 0;
    bool backspace = true;
    bool paragraph = false;
};

// Steps performed in order; a group with a condition of its own runs only when that
// (nested) condition holds as well.
struct BookmarkGroup {
    std::optional<KeyCondition> condition{};
    std::vector<BookmarkStep> steps{};
};

// The list walk: rows from lastRow down to firstRow, so that every list reads in row order
// (a bookmark stays in front of the text typed at it).
struct BookmarkTable {
    QString textSheet{};
    int lastRow = 0;
    int firstRow = 0;
    KeyCondition key{};
    std::vector<BookmarkGroup> groups{};
};

// Attachment 1, the detail table: a block of the text sheet holds one row of finished texts per
// shareholder (rows firstRow to lastRow; a row takes part when its first cell holds a text) and
// the totals in totalsRow, columns 1 to `columns`. The document's table that holds the bookmark
// keeps its heading rows, takes the shareholder rows below them (one row of the template grows
// into as many as needed) and the totals in the row after.
struct DetailTable {
    QString bookmark{};
    int headingRows = 0;
    QString textSheet{};
    int firstRow = 0;
    int lastRow = 0;
    int totalsRow = 0;
    int columns = 0;
};

// Where every report keeps attachment 1 (the workbook template lays it out so): the block in
// rows 101 to 150 of the report's text sheet, the totals in row 151; the document table has two
// heading rows and holds the bookmark "mxb" in its first heading cell.
inline DetailTable attachmentDetailTable(const QString& textSheet, int columns) {
    return {.bookmark = QStringLiteral("mxb"),
            .headingRows = 2,
            .textSheet = textSheet,
            .firstRow = 101,
            .lastRow = 150,
            .totalsRow = 151,
            .columns = columns};
}

// Everything that sets one report builder apart from the others.
struct ReportDescription {
    QString templateFile{};
    // Guarded data sheets: the hidden-sheet message when any of them is hidden. None: no guard.
    QStringList dataSheets{};
    QString hiddenSheetMessage{};
    // Column of 参数 whose hidden state refuses the report. Empty: no guard.
    QString parameterColumn{};
    QString parameterMessageFirst{};
    QString parameterMessageSecond{};
    void (*formulaWriter)(office::Environment&) = nullptr;
    PlaceholderRange placeholders{};
    std::optional<BookmarkTable> lists{};
    // Filled after the lists, before the extra steps.
    std::optional<DetailTable> detailTable{};
    // Steps of the builder's own after the lists, before the status bar comes back.
    void (*extraSteps)(office::Environment&) = nullptr;
    // The engagement letter starts its word processor only once the marker guard has passed.
    bool startsWordAfterMarkerGuard = false;
};

} // namespace quvena::reports
