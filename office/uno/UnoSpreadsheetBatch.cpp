// Spreadsheet::setCellValues on LibreOffice: a formula writer's cells in a few calls a column.
#include "office/Address.h"
#include "office/uno/UnoCells.h"
#include "office/uno/UnoFormula.h"
#include "office/uno/UnoFormulaBlock.h"
#include "office/uno/UnoSpreadsheet.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/util/XProtectable.hpp>

using namespace css;

namespace quvena::office::lo {
namespace {

// Whether one write of a batch went in; a refused write fails only itself.
template <class Write> bool writeSucceeds(Write&& write) {
    try {
        write();
        return true;
    } catch (const OfficeError&) {
        return false;
    }
}

// From a batch's first write on, the workbook's windows are locked (no repaint after each
// write) and its automatic calculation is off; both come back before the batch looks for error
// values (which has the office calculate every written formula once), on every path. Else the
// office recalculates and repaints after every write: the increase writer's 250 cells took 85 ms
// instead of 55 with automatic calculation on (a hidden workbook), and 72 instead of 60 with the
// windows of a shown workbook unlocked. A workbook
// whose user turned automatic calculation off keeps it off; one whose state cannot be read or
// changed is written as it is. (Only from the first write on: locking the windows leaves a trace
// in an undo step, and a batch that writes nothing must leave none.)
class QuietWrites {
public:
    explicit QuietWrites(uno::Reference<frame::XModel> xModel) : m_xModel(std::move(xModel)) {}
    ~QuietWrites() { end(); }
    QuietWrites(const QuietWrites&) = delete;
    QuietWrites& operator=(const QuietWrites&) = delete;

    void begin() noexcept {
        if (m_begun || !m_xModel.is())
            return;
        m_begun = true;
        try {
            m_xModel->lockControllers();
            m_xLocked = m_xModel;
            const uno::Reference<sheet::XCalculatable> xCalculatable(m_xModel, uno::UNO_QUERY);
            if (xCalculatable.is() && xCalculatable->isAutomaticCalculationEnabled()) {
                xCalculatable->enableAutomaticCalculation(false);
                m_xPaused = xCalculatable;
            }
        } catch (const uno::Exception&) {
        }
    }

    void end() noexcept {
        // An office that has gone has nothing to calculate or to show.
        if (m_xPaused.is()) {
            try {
                m_xPaused->enableAutomaticCalculation(true);
            } catch (const uno::Exception&) {
            }
            m_xPaused.clear();
        }
        if (m_xLocked.is()) {
            try {
                m_xLocked->unlockControllers();
            } catch (const uno::Exception&) {
            }
            m_xLocked.clear();
        }
    }

private:
    uno::Reference<frame::XModel> m_xModel;
    bool m_begun = false;
    uno::Reference<frame::XModel> m_xLocked;
    uno::Reference<sheet::XCalculatable> m_xPaused;
};

struct SheetState {
    uno::Reference<sheet::XSpreadsheet> xSheet;
    QString name; // the sheet's own name: two spellings of one sheet are one sheet
    sal_Int16 index = 0;
    bool isProtected = false;
};

// One write of the batch with its sheet found and its cell (from 0).
struct Target {
    size_t index = 0;
    SheetState* sheet = nullptr;
    sal_Int32 row = 0;
    sal_Int32 column = 0;
};

// The formula cells of a column that go to the office as blocks, by sheet name and column.
using Columns = std::map<std::pair<QString, sal_Int32>, std::vector<Target>>;

// The unbroken runs of rows of a column's cells (sorted by row).
std::vector<std::vector<Target>> runsOf(std::vector<Target> cells) {
    std::sort(cells.begin(), cells.end(), [](const Target& a, const Target& b) { return a.row < b.row; });
    std::vector<std::vector<Target>> runs;
    for (const Target& cell : cells) {
        if (runs.empty() || runs.back().back().row + 1 != cell.row)
            runs.emplace_back();
        runs.back().push_back(cell);
    }
    return runs;
}

bool covers(const std::vector<table::CellRangeAddress>& ranges, const Target& cell) {
    return std::any_of(ranges.begin(), ranges.end(), [&](const table::CellRangeAddress& range) {
        return cell.row >= range.StartRow && cell.row <= range.EndRow && cell.column >= range.StartColumn &&
               cell.column <= range.EndColumn;
    });
}

// Splits the targets: formulas that are the only write to their cell go by column, everything
// else on its own, in its order.
void sortOut(const std::vector<CellWrite>& writes, const std::vector<Target>& targets, Columns& columns,
             std::vector<Target>& singles) {
    std::map<std::tuple<QString, sal_Int32, sal_Int32>, int> writesPerCell;
    for (const Target& target : targets)
        ++writesPerCell[{target.sheet->name, target.row, target.column}];
    for (const Target& target : targets) {
        if (isFormulaText(writes[target.index].text) &&
            writesPerCell[{target.sheet->name, target.row, target.column}] == 1)
            columns[{target.sheet->name, target.column}].push_back(target);
        else
            singles.push_back(target);
    }
}

// Fails the formulas that gave an error value, found with one query per sheet once all cells
// are written; a sheet whose query fails counts its formulas as failed writes.
template <class Run>
void failErrorValues(Run&& run, const std::vector<CellWrite>& writes, const std::vector<Target>& targets,
                     std::vector<bool>& done) {
    std::map<QString, std::vector<Target>> formulas; // by sheet name
    for (const Target& target : targets)
        if (done[target.index] && isFormulaText(writes[target.index].text))
            formulas[target.sheet->name].push_back(target);
    for (const auto& [name, written] : formulas) {
        std::vector<table::CellRangeAddress> errors;
        const bool checked = writeSucceeds([&] {
            run([&] {
                const uno::Reference<sheet::XCellRangesQuery> xQuery(written.front().sheet->xSheet,
                                                                     uno::UNO_QUERY_THROW);
                const auto ranges = xQuery->queryFormulaCells(sheet::FormulaResult::ERROR)->getRangeAddresses();
                errors.assign(ranges.begin(), ranges.end());
            });
        });
        for (const Target& cell : written)
            if (!checked || covers(errors, cell))
                done[cell.index] = false;
    }
}

} // namespace

// A batch looks up the active workbook once and each sheet and its protection once. The
// formulas that are the only write to their cell go to the office a column block at a time
// (writeFormulaBlock: cells that hold their formula already are left alone); every other write
// goes on its own, in its order, with the workbook's windows locked and its automatic calculation
// off (QuietWrites). Each cell is still checked for its lock and for an error value on its own,
// and a failed write fails just that cell.
std::vector<bool> UnoSpreadsheet::setCellValues(const std::vector<CellWrite>& writes) {
    std::vector<bool> done(writes.size(), false);
    uno::Reference<frame::XModel> xModel;
    std::map<QString, SheetState> sheets; // by the spelling of the write
    std::optional<UnoFormula::Batch> batch;
    bool undoRecorded = true;
    std::vector<Target> targets;
    for (size_t index = 0; index < writes.size(); ++index) {
        const CellWrite& write = writes[index];
        const auto cell = parseCellAddress(write.address);
        if (!cell)
            continue;
        writeSucceeds([&] {
            run([&] {
                if (!xModel.is()) {
                    xModel = activeWorkbook();
                    batch.emplace(formulaOf(xModel));
                    try {
                        undoRecorded = recordsUndo(xModel);
                    } catch (const uno::RuntimeException&) {
                        // not known: written as where undo is recorded
                    }
                }
                auto found = sheets.find(write.sheet);
                if (found == sheets.end()) {
                    const auto xSheet = findSheet(sheetsOf(xModel), write.sheet);
                    const bool isProtected =
                        uno::Reference<util::XProtectable>(xSheet, uno::UNO_QUERY_THROW)->isProtected();
                    const sal_Int16 sheetIndex =
                        uno::Reference<sheet::XCellRangeAddressable>(xSheet, uno::UNO_QUERY_THROW)
                            ->getRangeAddress()
                            .Sheet;
                    found =
                        sheets.emplace(write.sheet, SheetState{xSheet, sheetNameOf(xSheet), sheetIndex, isProtected})
                            .first;
                }
                targets.push_back({index, &found->second, cell->row - 1, cell->column - 1});
            });
        });
    }
    Columns columns;
    std::vector<Target> singles;
    sortOut(writes, targets, columns, singles);
    // The formula parser is made by the office (again, when its making failed above): inside
    // the boundary, so that an office that has gone fails the writes instead of escaping as a
    // UNO exception.
    UnoFormula* formula = nullptr;
    if (xModel.is())
        writeSucceeds([&] { run([&] { formula = &formulaOf(xModel); }); });
    if (!formula)
        return done;
    QuietWrites quietWrites(xModel);
    const auto writeSingly = [&](const Target& target) {
        const CellWrite& write = writes[target.index];
        done[target.index] = writeSucceeds([&] {
            run([&] {
                const auto xCell = target.sheet->xSheet->getCellByPosition(target.column, target.row);
                if (target.sheet->isProtected && isCellLocked(xCell))
                    throw OfficeError(QStringLiteral("the cell %1 of the protected sheet %2 is locked")
                                          .arg(cellAddressText(target.row + 1, target.column + 1), write.sheet));
                quietWrites.begin();
                writeCell(xCell, write.text, *formula, false);
            });
        });
    };
    for (const Target& target : singles)
        writeSingly(target);
    for (const auto& [key, cells] : columns)
        for (const std::vector<Target>& cellsOfRun : runsOf(cells)) {
            FormulaBlock block{cellsOfRun.front().sheet->xSheet,
                               cellsOfRun.front().sheet->index,
                               cellsOfRun.front().sheet->isProtected,
                               key.second,
                               cellsOfRun.front().row,
                               {},
                               undoRecorded,
                               [&] { quietWrites.begin(); }};
            for (const Target& cell : cellsOfRun)
                block.formulas.push_back(writes[cell.index].text);
            std::vector<BlockCellOutcome> outcome;
            if (!writeSucceeds([&] { run([&] { outcome = writeFormulaBlock(block, *formula); }); }))
                outcome.assign(cellsOfRun.size(), BlockCellOutcome::WriteSingly);
            for (size_t row = 0; row < cellsOfRun.size(); ++row) {
                if (outcome[row] == BlockCellOutcome::WriteSingly)
                    writeSingly(cellsOfRun[row]);
                else
                    done[cellsOfRun[row].index] = outcome[row] == BlockCellOutcome::Done;
            }
        }
    quietWrites.end();
    failErrorValues([&](auto&& operation) { run(operation); }, writes, targets, done);
    return done;
}

} // namespace quvena::office::lo
