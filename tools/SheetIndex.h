#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace quvena::office {
class Spreadsheet;
struct Environment;
struct Settings;
} // namespace quvena::office

// The sheet index on 参数: B3, B4, … name the working sheets, C holds "√" for a chosen one and
// the font colour of B is red for a chosen sheet, black otherwise. The sheet selection, the
// print list and the quick jump all read it.
namespace quvena::tools {

inline const QString kIndexSheet = QStringLiteral("参数");
inline const QString kTickMark = QStringLiteral("√");
constexpr int kIndexFirstRow = 3;
constexpr int kIndexLastRow = 31;    // the last row the selection and the print list read
constexpr int kNameColumn = 2;       // B
constexpr int kTickColumn = 3;       // C
constexpr int kChosenColorIndex = 3; // red
constexpr int kOtherColorIndex = 1;  // black

struct SheetIndexEntry {
    QString sheetName;
    bool ticked = false;
    bool operator==(const SheetIndexEntry&) const = default;
};

// The index rows from B3 down to the first empty B (at most to B31); a B whose value cannot
// be read as text ends the list there too. An entry is ticked when its C is not empty text;
// a C that cannot be read counts as ticked. An office that fails gives an empty list.
std::vector<SheetIndexEntry> readSheetIndex(office::Spreadsheet& app);

// The names in B of every row from 3 to 31 whose C is not empty text, top to bottom; rows in
// between that are not ticked are skipped. A C that cannot be read counts as ticked; a B that
// is empty or cannot be read is left out.
QStringList readTickedSheets(office::Spreadsheet& app);

// Selects 参数 unless it is the active sheet already (an unreadable active sheet counts as
// another one). Failures are ignored.
void selectIndexSheetUnlessActive(office::Spreadsheet& app);

// Refreshes the session by attaching to the running office and checks that the active workbook
// is a project workbook; a missing office or workbook counts as a foreign one.
bool attachToProjectWorkbook(office::Environment& env);

} // namespace quvena::tools
