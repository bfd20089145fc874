#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace quvena::office {
class Spreadsheet;
}

namespace quvena::tools {

// While it lives, a detail table prints only its filled rows: the empty rows of its shareholder
// window (no name in column A) are hidden, and shown again when it goes; the payments sheet and
// the bank confirmation likewise print only their rows that hold a payment. Any other sheet is left as it is. A failure
// to read or hide leaves the sheet to print as it stands.
class FilledRowsOnly {
public:
    FilledRowsOnly(office::Spreadsheet& workbook, const QString& sheet);
    ~FilledRowsOnly();
    FilledRowsOnly(const FilledRowsOnly&) = delete;
    FilledRowsOnly& operator=(const FilledRowsOnly&) = delete;

    // The runs of rows (first, last) it hid, to be shown again.
    const std::vector<std::pair<int, int>>& hidden() const { return m_hidden; }

private:
    office::Spreadsheet& m_workbook;
    QString m_sheet;
    std::vector<std::pair<int, int>> m_hidden;
};

} // namespace quvena::tools
