#pragma once

#include "office/CellValue.h"

#include <QString>

#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace quvena::office {
class Spreadsheet;
}

namespace quvena::checks {

// Reads the cells a check looks at and never writes. The first cell asked for in columns A to Z
// of a sheet brings the window of all those columns, row 1 down to the window's end, in one
// office call; a column further right is read on its own the first time a cell of it is asked
// for, and a cell further down widens its column's window with one more call. A sheet that
// cannot be read answers nullopt for every cell and is remembered as unreadable.
class WorkbookReader {
public:
    explicit WorkbookReader(office::Spreadsheet& workbook, int windowRows = 120);

    std::optional<office::CellValue> value(const QString& sheet, int row, int column);
    // Reads rows first to last of a column at once (the rows beyond a list window).
    void prefetch(const QString& sheet, int column, int lastRow);
    bool readable(const QString& sheet);
    // Whether the workbook has the sheet, without counting a missing one among the unreadable: for
    // a sheet that workbooks made from an older template lack.
    bool present(const QString& sheet);
    // Sheets that could not be read, in the order they were first asked for.
    const std::vector<QString>& unreadableSheets() const { return m_unreadable; }

private:
    struct Column {
        std::vector<office::CellValue> values; // rows 1..values.size()
        bool failed = false;
    };
    Column& column(const QString& sheet, int column, int lastRow);

    office::Spreadsheet& m_workbook;
    int m_windowRows;
    std::map<std::pair<QString, int>, Column> m_columns; // sheet in lower case, column
    std::map<QString, bool> m_sheetReadable;             // sheet in lower case
    std::map<QString, bool> m_sheetWindowRead;           // sheet in lower case: A to Z tried
    std::vector<QString> m_unreadable;
};

} // namespace quvena::checks
