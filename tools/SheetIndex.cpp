/*
 * Reads the names and ticks of the index sheet a whole column at a time and turns failed reads
 * into defaults. The two readers treat gaps differently: readSheetIndex stops at the first empty
 * name, while readTickedSheets passes over it and goes on to the last index row. The remaining
 * functions bring the session and the active sheet into the state that the tools need before they
 * work on the index.
 */
#include "tools/SheetIndex.h"

#include "office/CellValue.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"

namespace quvena::tools {

using office::CellValue;

namespace {

std::vector<CellValue> readIndexColumn(office::Spreadsheet& app, int column) {
    return office::valueOr([&] { return app.columnValues(kIndexSheet, column, kIndexFirstRow, kIndexLastRow); },
                           std::vector<CellValue>{});
}

// Any text counts as a tick here, not just kTickMark, and a value that cannot be converted counts
// as one too.
bool isTicked(const CellValue& tick) {
    return office::holdsUnlessFails([&] { return !office::toText(tick).isEmpty(); });
}

} // namespace

std::vector<SheetIndexEntry> readSheetIndex(office::Spreadsheet& app) {
    const std::vector<CellValue> names = readIndexColumn(app, kNameColumn);
    if (names.empty())
        return {};
    const std::vector<CellValue> ticks = readIndexColumn(app, kTickColumn);
    std::vector<SheetIndexEntry> entries;
    for (std::size_t i = 0; i < names.size(); ++i) {
        QString name;
        // Stopping here instead of skipping keeps entry i on index row i + 3, the position by
        // which confirmSheetSelection writes the ticks back.
        if (!office::skipOnFailure([&] { name = office::toText(names[i]); }) || name.isEmpty())
            break;
        // Without a readable C column every tick test fails, which counts as ticked.
        entries.push_back({name, i < ticks.size() ? isTicked(ticks[i]) : true});
    }
    return entries;
}

QStringList readTickedSheets(office::Spreadsheet& app) {
    const std::vector<CellValue> ticks = readIndexColumn(app, kTickColumn);
    const std::vector<CellValue> names = readIndexColumn(app, kNameColumn);
    QStringList sheets;
    for (int row = kIndexFirstRow; row <= kIndexLastRow; ++row) {
        // Row 3 is element 0 and row 31 is element 28; the size checks below cover a column that
        // came back short or empty.
        const std::size_t i = std::size_t(row - kIndexFirstRow);
        if (i < ticks.size() && !isTicked(ticks[i]))
            continue;
        QString name;
        // A tick beside an empty B names no sheet: there is nothing to offer for printing.
        if (i < names.size() && office::skipOnFailure([&] { name = office::toText(names[i]); }) && !name.isEmpty())
            sheets << name;
    }
    return sheets;
}

void selectIndexSheetUnlessActive(office::Spreadsheet& app) {
    if (office::holdsUnlessFails([&] { return app.activeSheetName() != kIndexSheet; }))
        office::skipOnFailure([&] { app.selectSheet(kIndexSheet); });
}

bool attachToProjectWorkbook(office::Environment& env) {
    // The result of attaching is not needed, because the check that follows decides the answer on
    // the refreshed session.
    env.excel.attach();
    return env.excel.checkProjectWorkbook(env.settings);
}

} // namespace quvena::tools
