#include "checks/WorkbookReader.h"

#include "office/OfficeError.h"
#include "office/Spreadsheet.h"

#include <algorithm>

namespace quvena::checks {
namespace {

// A sheet the office could not read because the office went is not a sheet that is missing:
// the check ends there (see checkActiveWorkbook).
void rethrowLoss(const office::OfficeError& error) {
    if (error.loss() != office::OfficeLoss::None)
        throw error;
}

} // namespace

WorkbookReader::WorkbookReader(office::Spreadsheet& workbook, int windowRows)
    : m_workbook(workbook), m_windowRows(windowRows) {}

bool WorkbookReader::readable(const QString& sheet) {
    const bool there = present(sheet);
    if (!there && std::find(m_unreadable.begin(), m_unreadable.end(), sheet) == m_unreadable.end())
        m_unreadable.push_back(sheet);
    return there;
}

bool WorkbookReader::present(const QString& sheet) {
    const QString key = sheet.toLower();
    auto found = m_sheetReadable.find(key);
    if (found != m_sheetReadable.end())
        return found->second;
    bool there = false;
    try {
        there = m_workbook.hasSheet(sheet);
    } catch (const office::OfficeError& error) {
        rethrowLoss(error);
    }
    m_sheetReadable.emplace(key, there);
    return there;
}

WorkbookReader::Column& WorkbookReader::column(const QString& sheet, int column, int lastRow) {
    const QString key = sheet.toLower();
    Column& entry = m_columns[{key, column}];
    if (entry.failed || int(entry.values.size()) >= lastRow)
        return entry;
    constexpr int kWindowColumns = 26;
    bool& windowTried = m_sheetWindowRead[key];
    const auto known = m_sheetReadable.find(key);
    if (!windowTried && column <= kWindowColumns && (known == m_sheetReadable.end() || known->second)) {
        windowTried = true;
        // The window comes before the sheet is looked up by name: a sheet whose window the office
        // reads is there. Nothing is kept when the window cannot be read: the sheet is then
        // looked up, and each column of it tries on its own.
        try {
            auto columns = m_workbook.columnsValues(sheet, 1, kWindowColumns, 1, std::max(lastRow, m_windowRows));
            if (int(columns.size()) == kWindowColumns) {
                m_sheetReadable.emplace(key, true);
                for (int each = 1; each <= kWindowColumns; ++each) {
                    Column& read = m_columns[{key, each}];
                    if (read.values.empty() && !read.failed)
                        read.values = std::move(columns[size_t(each - 1)]);
                }
            }
        } catch (const office::OfficeError& error) {
            rethrowLoss(error);
        }
        if (int(entry.values.size()) >= lastRow)
            return entry;
    }
    if (!readable(sheet)) {
        entry.failed = true;
        return entry;
    }
    const int firstRow = int(entry.values.size()) + 1;
    const int last = std::max(lastRow, m_windowRows);
    try {
        std::vector<office::CellValue> values = m_workbook.columnValues(sheet, column, firstRow, last);
        if (int(values.size()) != last - firstRow + 1)
            throw office::OfficeError(QStringLiteral("short column read"));
        entry.values.insert(entry.values.end(), values.begin(), values.end());
    } catch (const office::OfficeError& error) {
        rethrowLoss(error);
        entry.failed = true;
        if (std::find(m_unreadable.begin(), m_unreadable.end(), sheet) == m_unreadable.end())
            m_unreadable.push_back(sheet);
    }
    return entry;
}

std::optional<office::CellValue> WorkbookReader::value(const QString& sheet, int row, int columnNumber) {
    if (row < 1 || columnNumber < 1)
        return std::nullopt;
    Column& entry = column(sheet, columnNumber, row);
    if (entry.failed)
        return std::nullopt;
    return entry.values[row - 1];
}

void WorkbookReader::prefetch(const QString& sheet, int columnNumber, int lastRow) {
    column(sheet, columnNumber, lastRow);
}

} // namespace quvena::checks
