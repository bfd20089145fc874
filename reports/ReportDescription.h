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
    // A second block of placeholder pairs, replaced after the lists: the wording of the report
    // that the first block has no rows left for (clauses that the workbook composes or leaves
    // out by their amounts, the signature block, the letter's parties).
    std::optional<PlaceholderRange> morePlaceholders{};
    // Steps of the builder's own after the lists, before the status bar comes back.
    void (*extraSteps)(office::Environment&) = nullptr;
    // The engagement letter starts its word processor only once the marker guard has passed.
    bool startsWordAfterMarkerGuard = false;
};

} // namespace quvena::reports
