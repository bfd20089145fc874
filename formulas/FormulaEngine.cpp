#include "formulas/FormulaEngine.h"

#include "formulas/FormulaWriterDescription.h"
#include "office/CellValue.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"

#include <optional>
#include <vector>

namespace quvena::formulas {
namespace {

using office::CellValue;

// The key cells of all rows in one office call. nullopt when that call fails or answers with
// the wrong number of cells; the caller then reads cell by cell.
std::optional<std::vector<CellValue>> readKeyColumn(office::Environment& env, const FormulaWriterDescription& writer) {
    try {
        std::vector<CellValue> values =
            env.excel.app().columnValues(keySheet(writer), 1, writer.firstRow, writer.lastRow);
        if (int(values.size()) == writer.lastRow - writer.firstRow + 1)
            return values;
    } catch (const office::OfficeError&) {
    }
    return std::nullopt;
}

bool rowTakesPart(office::Environment& env, const FormulaWriterDescription& writer,
                  const std::optional<std::vector<CellValue>>& keyColumn, int row) {
    if (keyColumn)
        return office::exceedsThreshold((*keyColumn)[row - writer.firstRow], writer.keyThreshold);
    // A key cell that cannot be read lets the row take part.
    return office::holdsUnlessFails([&] {
        const CellValue key = env.excel.app().cellValue(keySheet(writer), QStringLiteral("a%1").arg(row));
        return office::exceedsThreshold(key, writer.keyThreshold);
    });
}

} // namespace

void runFormulaWriter(office::Environment& env, const FormulaWriterDescription& writer) {
    const office::WorkbookBinding binding(env.excel);
    const std::optional<std::vector<CellValue>> keyColumn = readKeyColumn(env, writer);
    // All cells of all rows that take part go to the office as one batch, in row order. A
    // refused write (protected or missing text sheet) fails just its cell; the next is written.
    const QString sheet = textSheet(writer);
    std::vector<office::CellWrite> writes;
    for (int row = writer.firstRow; row <= writer.lastRow; ++row) {
        if (!rowTakesPart(env, writer, keyColumn, row))
            continue;
        for (const FormulaCell& cell : writer.cells)
            writes.push_back({cell.sheetSpelling.isEmpty() ? sheet : cell.sheetSpelling,
                              cell.column + QString::number(row), cell.formula});
    }
    if (!writes.empty())
        office::skipOnFailure([&] { env.excel.app().setCellValues(writes); });
}

} // namespace quvena::formulas
