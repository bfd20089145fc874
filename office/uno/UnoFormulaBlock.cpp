/*
 * Writes a one-column block of formulas with few calls to the office and tells for each row
 * whether it was dealt with, is locked, or is left for the caller to write. A formula text is
 * converted to the office's notation for the first row and then derived for the rows below by
 * moving its relative references. The results are compared with what the range already holds, and
 * the rows that differ become pending. Pending rows go out in unbroken runs where the block allows
 * it, and what is still pending afterwards is written cell by cell.
 */
#include "office/uno/UnoFormulaBlock.h"

#include "office/FormulaRowShift.h"
#include "office/uno/UnoCells.h"
#include "office/uno/UnoFormula.h"
#include "office/uno/UnoStrings.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/beans/XPropertyState.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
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
    // Done is the starting value and also stands for rows found unchanged. A failing office call
    // leaves by exception, so the caller gets no outcome list then.
    std::vector<BlockCellOutcome> outcome(rows, BlockCellOutcome::Done);
    if (rows == 0)
        return outcome;
    const uno::Reference<table::XCellRange> xRange = block.xSheet->getCellRangeByPosition(
        block.column, block.firstRow, block.column, block.firstRow + sal_Int32(rows) - 1);
    const auto current = uno::Reference<sheet::XCellRangeFormula>(xRange, uno::UNO_QUERY_THROW)->getFormulaArray();
    // The formula array also gives the content of cells without a formula, so equal text alone
    // does not prove that the formula is already there.
    const std::vector<bool> holdsFormula = rowsWith(xRange, sheet::CellFlags::FORMULA, block.firstRow, rows);
    const std::vector<bool> locked = block.isProtected ? lockedRows(xRange, rows) : std::vector<bool>(rows, false);
    // Failed conversions are kept too, as an empty optional. A text repeated over 500 rows thus
    // costs at most two a1Text calls, not 500.
    std::map<QString, std::optional<QString>> firstTexts;
    std::vector<rtl::OUString> texts(rows);
    std::vector<bool> pending(rows, false);
    for (size_t row = 0; row < rows; ++row) {
        if (locked[row]) {
            outcome[row] = BlockCellOutcome::Locked;
            continue;
        }
        auto first = firstTexts.find(block.formulas[row]);
        if (first == firstTexts.end())
            first = firstTexts.emplace(block.formulas[row], firstRowText(block, block.formulas[row], formula)).first;
        // The row index is the distance from the first row, so row 2 turns "=A5*2" into "=A7*2".
        const std::optional<QString> text =
            first->second ? shiftRelativeRows(*first->second, int(row)) : std::optional<QString>();
        if (!text) {
            // The row does not become pending, so nothing is written to it here.
            outcome[row] = BlockCellOutcome::WriteSingly;
            continue;
        }
        texts[row] = toOUString(*text);
        // The lengths are checked before the indexing; an array of another shape makes the row
        // count as changed.
        const bool unchanged = holdsFormula[row] && current.getLength() == sal_Int32(rows) &&
                               current[sal_Int32(row)].getLength() == 1 && current[sal_Int32(row)][0] == texts[row];
        pending[row] = !unchanged;
    }
    // The comments are queried only when something is pending. Rows that writeRuns passes over are
    // picked up by the loop below.
    if (block.writeRunsAtOnce && std::find(pending.begin(), pending.end(), true) != pending.end())
        writeRuns(xRange, texts, rowsWith(xRange, sheet::CellFlags::ANNOTATION, block.firstRow, rows), pending);
    // Where undo is recorded, one write a cell: a command is one undo step that gives back what
    // every cell held.
    for (size_t row = 0; row < rows; ++row)
        if (pending[row])
            xRange->getCellByPosition(0, sal_Int32(row))->setFormula(texts[row]);
    return outcome;
}

} // namespace quvena::office::lo
