#pragma once

#include "office/CellValue.h"

#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace quvena::office {
class SpreadsheetSession;
}

namespace quvena::reports {

// Reads cells of the active workbook for one builder step, a whole column window in one
// office call where it can. A window that cannot be read in one call is read cell by cell,
// so every cell fails or succeeds exactly as its own read would. The workbook must not change
// while a reader is in use (the builders write no cell).
class CellReader {
public:
    CellReader(office::SpreadsheetSession& excel, int firstRow, int lastRow);

    // The cell (row, column) of the sheet; throws OfficeError when it cannot be read.
    office::CellValue read(const QString& sheet, int row, int column);
    // Reads the windows of these columns of the sheet (and of those between them) in one
    // office call, for the reads that follow. Nothing is kept when that call fails: each column
    // is then read on its own.
    void prefetch(const QString& sheet, const std::vector<int>& columns);

private:
    using ColumnKey = std::pair<QString, int>; // sheet in lower case, column
    office::SpreadsheetSession& m_excel;
    int m_firstRow;
    int m_lastRow;
    std::map<ColumnKey, std::optional<std::vector<office::CellValue>>> m_columns; // nullopt: read cell by cell
};

} // namespace quvena::reports
