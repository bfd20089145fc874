#include "tools/FilledRowsOnly.h"

#include "office/CellValue.h"
#include "office/Spreadsheet.h"
#include "ports/FailureRules.h"

namespace quvena::tools {
namespace {

// The sheets of the project workbook that hold a window of rows for up to fifty entries, most
// of them empty in most engagements: the detail tables (one shareholder a row, the names in
// column A), the payments (one a row: payer, date, method and amount in A to D) and the bank
// confirmation (one payment a row; its hidden column K holds the payments sheet's row of the
// payment, empty where there is none).
struct ShareholderWindow {
    const char16_t* sheet;
    int firstRow;
    int lastRow;
    // The columns that are all empty in an empty row.
    int firstKeyColumn = 1;
    int lastKeyColumn = 1;
};
constexpr ShareholderWindow kWindows[] = {
    {u"设立注册资本实收情况表", 9, 58},
    {u"新增注册资本实收情况表1", 9, 58},
    {u"新增注册资本实收情况表2", 9, 58},
    {u"分期注册资本实收情况表(首次)", 9, 58},
    {u"累计注册资本实收情况(分期非首次)", 8, 57},
    {u"减少注册资本实收情况表1", 9, 58},
    {u"减少注册资本实收情况表2", 9, 58},
    {u"分期补足后增加注册资本", 9, 58},
    {u"资本、盈余、未分配利润增资（正表）", 8, 57},
    {u"资本、盈余、未分配利润增资 (主参表)", 8, 57},
    {u"入资明细", 9, 58, 1, 4},
    {u"银行询证函", 11, 60, 11, 11},
};

const ShareholderWindow* windowOf(const QString& sheet) {
    for (const ShareholderWindow& window : kWindows)
        if (sheet.compare(QString::fromUtf16(window.sheet), Qt::CaseInsensitive) == 0)
            return &window;
    return nullptr;
}

bool isEmptyName(const office::CellValue& value) {
    return value.isEmpty() || (value.kind == office::CellValue::Kind::Text && value.text.trimmed().isEmpty());
}

} // namespace

FilledRowsOnly::FilledRowsOnly(office::Spreadsheet& workbook, const QString& sheet)
    : m_workbook(workbook), m_sheet(sheet) {
    const ShareholderWindow* window = windowOf(sheet);
    if (!window)
        return;
    office::skipOnFailure([&] {
        const std::vector<std::vector<office::CellValue>> keys = m_workbook.columnsValues(
            sheet, window->firstKeyColumn, window->lastKeyColumn, window->firstRow, window->lastRow);
        const auto filled = [&](int offset) {
            for (const std::vector<office::CellValue>& column : keys)
                if (offset < int(column.size()) && !isEmptyName(column[offset]))
                    return true;
            return false;
        };
        // Runs of empty rows; a table without one name keeps its first row, so that it still
        // prints as an (empty) table.
        std::vector<std::pair<int, int>> runs;
        bool anyName = false;
        for (int offset = 0; offset <= window->lastRow - window->firstRow; ++offset) {
            const int row = window->firstRow + offset;
            if (filled(offset)) {
                anyName = true;
                continue;
            }
            if (!runs.empty() && runs.back().second == row - 1)
                runs.back().second = row;
            else
                runs.emplace_back(row, row);
        }
        if (!anyName && !runs.empty() && runs.front().first == window->firstRow) {
            if (runs.front().first == runs.front().second)
                runs.erase(runs.begin());
            else
                ++runs.front().first;
        }
        // Rows the user hid stay hidden afterwards: only the shown rows of a run are hidden here
        // and shown again (a run hidden whole is one question, else one a row: fifty at most).
        auto hide = [&](int first, int last) {
            m_workbook.setRowsHidden(sheet, first, last, true);
            m_hidden.emplace_back(first, last);
        };
        for (const auto& [first, last] : runs) {
            if (m_workbook.rowsHidden(sheet, first, last))
                continue;
            int shownFrom = 0;
            for (int row = first; row <= last; ++row) {
                const bool hidden = first != last && m_workbook.rowsHidden(sheet, row, row);
                if (!hidden && shownFrom == 0)
                    shownFrom = row;
                if (hidden && shownFrom != 0) {
                    hide(shownFrom, row - 1);
                    shownFrom = 0;
                }
            }
            if (shownFrom != 0)
                hide(shownFrom, last);
        }
    });
}

FilledRowsOnly::~FilledRowsOnly() {
    for (const auto& [first, last] : m_hidden)
        office::skipOnFailure([&] { m_workbook.setRowsHidden(m_sheet, first, last, false); });
}

} // namespace quvena::tools
