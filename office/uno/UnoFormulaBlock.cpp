#include "office/uno/UnoFormulaBlock.h"

#include "office/FormulaRowShift.h"
#include "office/uno/UnoCells.h"
#include "office/uno/UnoFormula.h"
#include "office/uno/UnoStrings.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/FillDirection.hpp>
#include <com/sun/star/sheet/XCellFormatRangesSupplier.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XCellSeries.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/table/CellAddress.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/util/CellProtection.hpp>

#include <algorithm>
#include <map>
#include <optional>

using namespace css;

namespace quvena::office::lo {
namespace {

// The rows of the block (from 0) whose cell has content of the given kind (CellFlags).
std::vector<bool> rowsWith(const uno::Reference<table::XCellRange>& xRange, sal_Int16 contentFlags, sal_Int32 firstRow,
                           size_t rows) {
    // The query answers in sheet rows while the result counts from the block's start: with
    // firstRow 10, a range of rows 12 to 13 marks entries 2 and 3. The test against firstRow comes
    // before the cast, since a negative difference would turn into a huge size_t.
    std::vector<bool> covered(rows, false);
    const auto ranges = uno::Reference<sheet::XCellRangesQuery>(xRange, uno::UNO_QUERY_THROW)
                            ->queryContentCells(contentFlags)
                            ->getRangeAddresses();
    for (const table::CellRangeAddress& range : ranges)
        for (sal_Int32 row = range.StartRow; row <= range.EndRow; ++row)
            if (row >= firstRow && size_t(row - firstRow) < rows)
                covered[size_t(row - firstRow)] = true;
    return covered;
}

// Writes each unbroken run of pending rows without a comment with one call and takes them off
// the pending rows.
void writeRuns(const uno::Reference<table::XCellRange>& xRange, const std::vector<rtl::OUString>& texts,
               const std::vector<bool>& annotated, std::vector<bool>& pending) {
    const size_t rows = pending.size();
    for (size_t row = 0; row < rows;) {
        // A row with a comment splits a run and stays pending, so the cell-by-cell loop of
        // writeFormulaBlock writes it.
        if (!pending[row] || annotated[row]) {
            ++row;
            continue;
        }
        // end is one past the run: with rows 0, 1 and 3 pending, the runs are 0 to 2 and 3 to 4.
        // The range call below takes an inclusive last row, hence its end - 1.
        size_t end = row;
        while (end < rows && pending[end] && !annotated[end])
            ++end;
        // The array must have the shape of the range it is set on: one inner sequence for each
        // row, holding one text for the single column.
        uno::Sequence<uno::Sequence<rtl::OUString>> array(sal_Int32(end - row));
        for (size_t each = row; each < end; ++each)
            array.getArray()[sal_Int32(each - row)] = uno::Sequence<rtl::OUString>(&texts[each], 1);
        const uno::Reference<table::XCellRange> xRun =
            row == 0 && end == rows ? xRange : xRange->getCellRangeByPosition(0, sal_Int32(row), 0, sal_Int32(end) - 1);
        uno::Reference<sheet::XCellRangeFormula>(xRun, uno::UNO_QUERY_THROW)->setFormulaArray(array);
        // Cleared so that the caller's final loop does not write these rows a second time.
        for (size_t each = row; each < end; ++each)
            pending[each] = false;
        row = end;
    }
}

// A label for each row of the block: rows in one of the office's format ranges (a stretch of
// cells formatted alike) share it. One call when the block has one format.
std::vector<sal_Int32> formatOfRows(const uno::Reference<table::XCellRange>& xRange, sal_Int32 firstRow, size_t rows) {
    const uno::Reference<container::XIndexAccess> xFormats =
        uno::Reference<sheet::XCellFormatRangesSupplier>(xRange, uno::UNO_QUERY_THROW)->getCellFormatRanges();
    const sal_Int32 count = xFormats->getCount();
    if (count == 1)
        return std::vector<sal_Int32>(rows, 0);
    std::vector<sal_Int32> labels(rows, -1); // -1: no range named the row, a format of its own
    for (sal_Int32 index = 0; index < count; ++index) {
        const table::CellRangeAddress address =
            uno::Reference<sheet::XCellRangeAddressable>(xFormats->getByIndex(index), uno::UNO_QUERY_THROW)
                ->getRangeAddress();
        for (sal_Int32 row = std::max(address.StartRow - firstRow, sal_Int32(0));
             row <= address.EndRow - firstRow && size_t(row) < rows; ++row)
            labels[size_t(row)] = index;
    }
    return labels;
}

void fill(const uno::Reference<table::XCellRange>& xRange, size_t first, size_t last, sheet::FillDirection direction) {
    uno::Reference<sheet::XCellSeries>(xRange->getCellRangeByPosition(0, sal_Int32(first), 0, sal_Int32(last)),
                                       uno::UNO_QUERY_THROW)
        ->fillAuto(direction, 1);
}

// Where undo is recorded, the pending rows are filled from a cell that holds their formula: the
// office's own fill copies a cell's formula to the cells below or above it with its relative
// references moved (the texts of the first row moved down), and its undo gives back what every
// cell held, comments included. (The range-wide formula write's undo does not: an empty cell
// would keep the new formula; and the undo of a single cell's write that was empty takes the
// cell's comment with it.) A fill also copies its source's formatting, so it goes only over a
// stretch of rows formatted alike, with one formula and no locked cell; its source is a row of
// the stretch that holds its formula already, else one that is written first and is not an
// empty cell with a comment. A fill passes hidden rows over: the block is read once more and
// each row that does not hold its formula then is pending, for a write of its own.
void fillPending(const uno::Reference<table::XCellRange>& xRange, const FormulaBlock& block,
                 const std::vector<rtl::OUString>& texts, const std::vector<bool>& fillable,
                 const uno::Sequence<uno::Sequence<rtl::OUString>>& current, std::vector<bool>& pending) {
    const size_t rows = pending.size();
    const std::vector<sal_Int32> format = formatOfRows(xRange, block.firstRow, rows);
    std::optional<std::vector<bool>> annotated;
    const auto emptyWithComment = [&](size_t row) {
        if (current.getLength() != sal_Int32(rows) || current[sal_Int32(row)].getLength() != 1 ||
            !current[sal_Int32(row)][0].isEmpty())
            return false;
        if (!annotated)
            annotated = rowsWith(xRange, sheet::CellFlags::ANNOTATION, block.firstRow, rows);
        return bool((*annotated)[row]);
    };
    bool filled = false;
    for (size_t first = 0; first < rows;) {
        if (!fillable[first]) {
            ++first;
            continue;
        }
        size_t end = first + 1;
        while (end < rows && fillable[end] && format[end] == format[first] && format[first] != -1 &&
               block.formulas[end] == block.formulas[first])
            ++end;
        const auto isPending = [&](size_t row) { return bool(pending[row]); };
        const auto firstPending = std::find_if(pending.begin() + first, pending.begin() + end, isPending);
        if (end - first < 2 || firstPending == pending.begin() + end) {
            first = end;
            continue;
        }
        std::optional<size_t> source;
        for (size_t row = first; row < end && !source; ++row)
            if (!pending[row])
                source = row;
        for (size_t row = first; row < end && !source; ++row)
            if (!emptyWithComment(row))
                source = row;
        if (source) {
            if (pending[*source])
                xRange->getCellByPosition(0, sal_Int32(*source))->setFormula(texts[*source]);
            size_t lastPending = *source;
            for (size_t row = *source + 1; row < end; ++row)
                if (pending[row])
                    lastPending = row;
            if (lastPending > *source)
                fill(xRange, *source, lastPending, sheet::FillDirection_TO_BOTTOM);
            const size_t abovePending = size_t(firstPending - pending.begin());
            if (abovePending < *source)
                fill(xRange, abovePending, *source, sheet::FillDirection_TO_TOP);
            filled = true;
        }
        first = end;
    }
    if (!filled)
        return;
    const auto written = uno::Reference<sheet::XCellRangeFormula>(xRange, uno::UNO_QUERY_THROW)->getFormulaArray();
    if (written.getLength() != sal_Int32(rows))
        return;
    // Every row a fill may have reached, those that held their formula before included.
    for (size_t row = 0; row < rows; ++row)
        if (fillable[row])
            pending[row] = written[sal_Int32(row)].getLength() != 1 || written[sal_Int32(row)][0] != texts[row];
}

// The lock of every cell: one answer when the whole block has one protection, else cell by cell.
std::vector<bool> lockedRows(const uno::Reference<table::XCellRange>& xRange, size_t rows) {
    const uno::Reference<beans::XPropertyState> xState(xRange, uno::UNO_QUERY_THROW);
    // An ambiguous state means the cells differ, so a value read from the whole range could not
    // stand for each of them.
    if (xState->getPropertyState("CellProtection") != beans::PropertyState_AMBIGUOUS_VALUE) {
        util::CellProtection protection;
        uno::Reference<beans::XPropertySet>(xRange, uno::UNO_QUERY_THROW)->getPropertyValue("CellProtection") >>=
            protection;
        return std::vector<bool>(rows, bool(protection.IsLocked));
    }
    std::vector<bool> locked(rows);
    for (size_t row = 0; row < rows; ++row)
        locked[row] = isCellLocked(xRange->getCellByPosition(0, sal_Int32(row)));
    return locked;
}

// The office's text of a formula at the block's first row, when moving it down gives the
// office's own text at the last row too (so every row between can be derived from it).
std::optional<QString> firstRowText(const FormulaBlock& block, const QString& text, UnoFormula& formula) {
    // Inclusive: three formulas from row 4 end at row 6. The block must not be empty here, which
    // writeFormulaBlock ensures by returning early.
    const sal_Int32 lastRow = block.firstRow + sal_Int32(block.formulas.size()) - 1;
    const QString first = formula.a1Text(text, table::CellAddress(block.sheetIndex, block.column, block.firstRow));
    if (lastRow == block.firstRow)
        return first;
    const QString last = formula.a1Text(text, table::CellAddress(block.sheetIndex, block.column, lastRow));
    // For rows 4 to 6, a first text "=A5*2" moved by 2 has to equal the office's own "=A7*2". A
    // mismatch rules out deriving any row from this text.
    if (shiftRelativeRows(first, lastRow - block.firstRow) != last)
        return std::nullopt;
    return first;
}

} // namespace

std::vector<BlockCellOutcome> writeFormulaBlock(const FormulaBlock& block, UnoFormula& formula) {
    const size_t rows = block.formulas.size();
    std::vector<BlockCellOutcome> outcome(rows, BlockCellOutcome::Done);
    if (rows == 0)
        return outcome;
    const uno::Reference<table::XCellRange> xRange = block.xSheet->getCellRangeByPosition(
        block.column, block.firstRow, block.column, block.firstRow + sal_Int32(rows) - 1);
    const auto current = uno::Reference<sheet::XCellRangeFormula>(xRange, uno::UNO_QUERY_THROW)->getFormulaArray();
    const std::vector<bool> locked = block.isProtected ? lockedRows(xRange, rows) : std::vector<bool>(rows, false);
    std::map<QString, std::optional<QString>> firstTexts;
    std::vector<rtl::OUString> texts(rows);
    std::vector<bool> pending(rows, false);
    std::vector<bool> readsAsItsFormula(rows, false); // the cell's text is its formula's; a formula?
    std::vector<bool> fillable(rows, false);          // not locked, its text known
    for (size_t row = 0; row < rows; ++row) {
        if (locked[row]) {
            outcome[row] = BlockCellOutcome::Locked;
            continue;
        }
        auto first = firstTexts.find(block.formulas[row]);
        if (first == firstTexts.end())
            first = firstTexts.emplace(block.formulas[row], firstRowText(block, block.formulas[row], formula)).first;
        const std::optional<QString> text =
            first->second ? shiftRelativeRows(*first->second, int(row)) : std::optional<QString>();
        if (!text) {
            outcome[row] = BlockCellOutcome::WriteSingly;
            continue;
        }
        texts[row] = toOUString(*text);
        readsAsItsFormula[row] = current.getLength() == sal_Int32(rows) && current[sal_Int32(row)].getLength() == 1 &&
                                 current[sal_Int32(row)][0] == texts[row];
        pending[row] = true;
        fillable[row] = true;
    }
    // A text cell can read as a formula's text: only a cell that holds a formula holds its formula
    // (asked only where some cell reads as its formula, as a block made again does).
    if (std::find(readsAsItsFormula.begin(), readsAsItsFormula.end(), true) != readsAsItsFormula.end()) {
        const std::vector<bool> holdsFormula = rowsWith(xRange, sheet::CellFlags::FORMULA, block.firstRow, rows);
        for (size_t row = 0; row < rows; ++row)
            if (readsAsItsFormula[row] && holdsFormula[row])
                pending[row] = false;
    }
    if (std::find(pending.begin(), pending.end(), true) == pending.end())
        return outcome;
    if (block.beforeWriting)
        block.beforeWriting();
    if (block.recordsUndo) {
        const std::vector<bool> toWrite = pending;
        fillPending(xRange, block, texts, fillable, current, pending);
        // A text cell that reads as its formula's text reads so whether a fill reached it or not.
        for (size_t row = 0; row < rows; ++row)
            if (toWrite[row] && readsAsItsFormula[row])
                pending[row] = true;
    } else
        writeRuns(xRange, texts, rowsWith(xRange, sheet::CellFlags::ANNOTATION, block.firstRow, rows), pending);
    // What the fills or the range-wide writes left: cells alone, hidden rows, commented cells
    // without undo.
    for (size_t row = 0; row < rows; ++row)
        if (pending[row])
            xRange->getCellByPosition(0, sal_Int32(row))->setFormula(texts[row]);
    return outcome;
}

} // namespace quvena::office::lo
