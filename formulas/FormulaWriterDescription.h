#pragma once

#include <QString>

#include <vector>

namespace quvena::formulas {

// One formula cell of a writer's row: the column it goes to, the sheet name spelled as the
// writer addresses it (names match without regard to case, so "F" and "f" are one sheet),
// and the formula text in R1C1 notation, written unchanged into every row that takes part.
struct FormulaCell {
    QString sheet{};
    QString column{};
    QString formula{};
};

// What one formula writer does: for each text-sheet row from firstRow to lastRow whose key
// cell (column A of keySheet, same row) is greater than keyThreshold, write the cells in
// their order. The formulas themselves read data row r + dataRowOffset (their relative
// references carry the offset); the key cell is always tested at row r.
struct FormulaWriterDescription {
    QString textSheet{};
    int firstRow = 0;
    int lastRow = 0;
    QString keySheet{};
    double keyThreshold = 0.0;
    int dataRowOffset = 0;
    std::vector<FormulaCell> cells{};
};

} // namespace quvena::formulas
