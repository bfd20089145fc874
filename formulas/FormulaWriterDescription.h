#pragma once

#include "types/VerificationType.h"

#include <QString>

#include <vector>

namespace quvena::formulas {

// One formula cell of a writer's row: the column of the type's text sheet it goes to and the
// formula text in R1C1 notation, written unchanged into every row that takes part. A writer
// that addresses its text sheet in another spelling says so (names match without regard to
// case, so "F" and "f" are one sheet).
struct FormulaCell {
    QString column{};
    QString formula{};
    QString sheetSpelling{}; // empty: the text sheet as the type names it
};

// What one formula writer does: for each row of its type's text sheet from firstRow to lastRow
// whose key cell (column A of the type's data sheet number keyDataSheet, same row) is greater
// than keyThreshold, write the cells in their order. The formulas carry in their relative
// references where they read the data rows; the key cell is always tested at the row itself.
struct FormulaWriterDescription {
    types::VerificationTypeId type{};
    int firstRow = 0;
    int lastRow = 0;
    int keyDataSheet = 0;
    double keyThreshold = 0.0;
    std::vector<FormulaCell> cells{};
};

// The facts a writer takes from its type.
QString textSheet(const FormulaWriterDescription& writer);
QString keySheet(const FormulaWriterDescription& writer);

} // namespace quvena::formulas
