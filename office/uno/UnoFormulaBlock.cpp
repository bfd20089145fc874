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

#include <map>
#include <optional>

using namespace css;

namespace quvena::office::lo {
namespace {

// The rows of the block (from 0) that hold a formula.
std::vector<bool> formulaRows(const uno::Reference<table::XCellRange>& xRange, sal_Int32 firstRow, size_t rows) {
    std::vector<bool> covered(rows, false);
    const auto ranges = uno::Reference<sheet::XCellRangesQuery>(xRange, uno::UNO_QUERY_THROW)
                            ->queryContentCells(sheet::CellFlags::FORMULA)
                            ->getRangeAddresses();
    for (const table::CellRangeAddress& range : ranges)
        for (sal_Int32 row = range.StartRow; row <= range.EndRow; ++row)
            if (row >= firstRow && size_t(row - firstRow) < rows)
                covered[size_t(row - firstRow)] = true;
    return covered;
}

// The lock of every cell: one answer when the whole block has one protection, else cell by cell.
std::vector<bool> lockedRows(const uno::Reference<table::XCellRange>& xRange, size_t rows) {
    const uno::Reference<beans::XPropertyState> xState(xRange, uno::UNO_QUERY_THROW);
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
    const sal_Int32 lastRow = block.firstRow + sal_Int32(block.formulas.size()) - 1;
    const QString first = formula.a1Text(text, table::CellAddress(block.sheetIndex, block.column, block.firstRow));
    if (lastRow == block.firstRow)
        return first;
    const QString last = formula.a1Text(text, table::CellAddress(block.sheetIndex, block.column, lastRow));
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
    const std::vector<bool> holdsFormula = formulaRows(xRange, block.firstRow, rows);
    const std::vector<bool> locked = block.isProtected ? lockedRows(xRange, rows) : std::vector<bool>(rows, false);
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
        const std::optional<QString> text =
            first->second ? shiftRelativeRows(*first->second, int(row)) : std::optional<QString>();
        if (!text) {
            outcome[row] = BlockCellOutcome::WriteSingly;
            continue;
        }
        texts[row] = toOUString(*text);
        const bool unchanged = holdsFormula[row] && current.getLength() == sal_Int32(rows) &&
                               current[sal_Int32(row)].getLength() == 1 && current[sal_Int32(row)][0] == texts[row];
        pending[row] = !unchanged;
    }
    // One write a cell: the office's range-wide formula write does not give back on undo what
    // the cells held (a cell that was empty keeps the new formula), and a command is one undo step.
    for (size_t row = 0; row < rows; ++row)
        if (pending[row])
            xRange->getCellByPosition(0, sal_Int32(row))->setFormula(texts[row]);
    return outcome;
}

} // namespace quvena::office::lo
