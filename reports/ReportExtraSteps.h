#pragma once

#include <QString>

namespace quvena::office {
struct Environment;
}

// Steps that single builders add after their bookmark lists.
namespace quvena::reports {

// The reduction report: unloads the verification-type dialog (Form4) if it is open, so its
// next use starts afresh.
void closeVerificationTypeDialog(office::Environment& env);

// The reserve-conversion report: leaves the insertion point at the bookmark index_1 and fills
// rows 2 to 6, columns 2 to 5 of the table that holds the bookmark kReserveFigureTable, column by column, with the
// figures of 资本、盈余、未分配利润增资 (主参表) Q8:T12 in the pattern "##,##0.00". A cell that
// cannot be read or written is skipped; the others are still filled.
void fillReserveConversionTable(office::Environment& env);
extern const QString kReserveFigureTable;

} // namespace quvena::reports
