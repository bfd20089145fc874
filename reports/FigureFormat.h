#pragma once

#include <QString>

namespace quvena::office {
struct CellValue;
}

namespace quvena::reports {

// A figure of the reserve-conversion table in the pattern "##,##0.00": integer digits grouped
// in threes, two decimals, a leading minus for a negative amount (1234.5 → "1,234.50",
// -5 → "-5.00"). Half-way values round away from zero on the decimal digits the spreadsheet
// shows (1.005 → "1.01", as the workbook's ROUND does); an amount that rounds to zero has no
// minus sign. An empty cell counts as 0 ("0.00"); a text that reads as a number is formatted
// as that number, any other text is kept as it stands. An error value has no text: throws
// OfficeError, so its table cell is skipped.
QString formatFigure(const office::CellValue& value);
QString formatFigure(double value);

} // namespace quvena::reports
