#include "reports/CellReader.h"

#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"

namespace quvena::reports {

CellReader::CellReader(office::SpreadsheetSession& excel, int firstRow, int lastRow)
    : m_excel(excel), m_firstRow(firstRow), m_lastRow(lastRow) {}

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
            found = m_columns.emplace(key, std::move(window)).first;
        }
        if (found->second)
            return (*found->second)[row - m_firstRow];
    }
    return m_excel.app().cellValue(sheet, row, column);
}

} // namespace quvena::reports
