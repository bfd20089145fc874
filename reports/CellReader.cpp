/*
 * Answers single-cell reads from column windows kept for the reader's lifetime. prefetch fills
 * several windows with one office call, and read fetches a window it lacks on first use. Rows
 * outside the window, and columns whose window failed, are read cell by cell.
 */
#include "reports/CellReader.h"

#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"

#include <algorithm>

namespace quvena::reports {

CellReader::CellReader(office::SpreadsheetSession& excel, int firstRow, int lastRow)
    : m_excel(excel), m_firstRow(firstRow), m_lastRow(lastRow) {}

void CellReader::prefetch(const QString& sheet, const std::vector<int>& columns) {
    if (columns.empty())
        return;
    const auto [first, last] = std::minmax_element(columns.begin(), columns.end());
    // Columns 1 and 64 are still fetched together; 1 and 65 are too far apart and wait for read.
    if (*first < 1 || *last - *first >= 64)
        return;
    try {
        auto values = m_excel.app().columnsValues(sheet, *first, *last, m_firstRow, m_lastRow);
        if (int(values.size()) != *last - *first + 1)
            return;
        for (int column = *first; column <= *last; ++column) {
            std::vector<office::CellValue>& window = values[size_t(column - *first)];
            if (int(window.size()) == m_lastRow - m_firstRow + 1)
                m_columns.emplace(ColumnKey{sheet.toLower(), column}, std::move(window));
        }
    } catch (const office::OfficeError&) {
    }
}

office::CellValue CellReader::read(const QString& sheet, int row, int column) {
    if (row >= m_firstRow && row <= m_lastRow) {
        const ColumnKey key{sheet.toLower(), column};
        auto found = m_columns.find(key);
        if (found == m_columns.end()) {
            std::optional<std::vector<office::CellValue>> window;
            try {
                auto values = m_excel.app().columnValues(sheet, column, m_firstRow, m_lastRow);
                if (int(values.size()) == m_lastRow - m_firstRow + 1)
                    window = std::move(values);
            } catch (const office::OfficeError&) {
            }
            // A failed window is stored as nullopt, so the column call is not repeated for every
            // row.
            found = m_columns.emplace(key, std::move(window)).first;
        }
        if (found->second)
            return (*found->second)[row - m_firstRow];
    }
    // No try block surrounds this call, so the cell's own OfficeError reaches the caller.
    return m_excel.app().cellValue(sheet, row, column);
}

} // namespace quvena::reports
