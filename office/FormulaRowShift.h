#pragma once

#include <QString>

#include <optional>

namespace quvena::office {

// A formula in the office's own A1 notation (as a cell range's formula array holds it: "=IF(
// $Sheet.B10<>0;C9;$B$3)"), moved down by `rows` rows the way copying it down would move it:
// the row of every relative cell reference changes; absolute rows, column-only references,
// texts in double quotes and quoted sheet names stay as they are. nullopt when a moved row
// would leave the sheet. Whatever does not read as a cell reference is kept unchanged, so a
// caller that must be sure compares the result with the office's own text at a second row.
std::optional<QString> shiftRelativeRows(const QString& formula, int rows);

} // namespace quvena::office
