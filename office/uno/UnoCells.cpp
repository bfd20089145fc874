/*
 * Moves cell contents between Calc and CellValue: reading one cell, reading a rectangular window
 * in bulk, and writing one cell from text. The bulk reader fetches the window's values in one
 * array and falls back on the single-cell reader where that array cannot tell what a cell holds.
 * Callers count rows and columns from 1 while the office counts from 0, so the conversion happens
 * here. Writing picks formula, cleared cell, number or plain text, in that order.
 */
#include "office/uno/UnoCells.h"

#include "office/OfficeError.h"
#include "office/uno/UnoFormula.h"
#include "office/uno/UnoStrings.h"

#include <algorithm>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/CellRangeAddress.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/util/CellProtection.hpp>

using namespace css;

namespace quvena::office::lo {
namespace {

// The text the cell shows (for a formula cell its result as text, an error value's text).
QString shownText(const uno::Reference<table::XCell>& xCell) {
    return toQString(uno::Reference<text::XText>(xCell, uno::UNO_QUERY_THROW)->getString());
}

} // namespace

// The content type settles empty, number and text cells at once; a formula cell leaves the switch
// and is classified by its result.
CellValue readCell(const uno::Reference<table::XCell>& xCell) {
    switch (xCell->getType()) {
    case table::CellContentType_EMPTY:
        return CellValue::empty();
    case table::CellContentType_VALUE:
        return CellValue::fromNumber(xCell->getValue());
    case table::CellContentType_TEXT:
        return CellValue::fromText(shownText(xCell));
    default:
        break;
    }
    // Errors are tested before the result type, because the steps below tell only numbers from
    // text and would return an error as ordinary text.
    if (xCell->getError() != 0)
        return CellValue::fromError(shownText(xCell));
    // Stays 0 if the property yields no integer, which does not equal VALUE, so the cell is then
    // read as its shown text.
    sal_Int32 resultType = 0;
    uno::Reference<beans::XPropertySet>(xCell, uno::UNO_QUERY_THROW)->getPropertyValue("FormulaResultType2") >>=
        resultType;
    if (resultType == sheet::FormulaResult::VALUE)
        return CellValue::fromNumber(xCell->getValue());
    return CellValue::fromText(shownText(xCell));
}

namespace {

// The cells (counting from 0 within the window, column by column) that the ranges cover.
std::vector<std::vector<bool>> cellsCovered(const uno::Reference<sheet::XSheetCellRanges>& xRanges, int firstColumn,
                                            int firstRow, int columns, int rows) {
    // Ranges arrive in 0-based sheet positions and are clipped to the window before indexing. With
    // firstColumn 3 and columns 2, the loop visits at most sheet columns 2 and 3, stored at
    // indexes 0 and 1. Without the clipping, a range reaching past the window would write outside
    // the vectors.
    std::vector<std::vector<bool>> covered(size_t(columns), std::vector<bool>(size_t(rows), false));
    for (const table::CellRangeAddress& range : xRanges->getRangeAddresses())
        for (sal_Int32 column = std::max(range.StartColumn, firstColumn - 1);
             column <= std::min(range.EndColumn, firstColumn - 1 + columns - 1); ++column)
            for (sal_Int32 row = std::max(range.StartRow, firstRow - 1);
                 row <= std::min(range.EndRow, firstRow - 1 + rows - 1); ++row)
                covered[size_t(column - (firstColumn - 1))][size_t(row - (firstRow - 1))] = true;
    return covered;
}

} // namespace

std::vector<std::vector<CellValue>> readColumns(const uno::Reference<sheet::XSpreadsheet>& xSheet, int firstColumn,
                                                int lastColumn, int firstRow, int lastRow) {
    // Beyond this check both counts are at least 1, which readColumn relies on when it takes the
    // first column.
    if (firstColumn < 1 || lastColumn < firstColumn || firstRow < 1 || lastRow < firstRow)
        throw OfficeError(QStringLiteral("no window at columns %1 to %2, rows %3 to %4")
                              .arg(firstColumn)
                              .arg(lastColumn)
                              .arg(firstRow)
                              .arg(lastRow));
    // Both ends belong to the window: columns 3 to 5 give 3.
    const int columns = lastColumn - firstColumn + 1;
    const int rows = lastRow - firstRow + 1;
    const uno::Reference<table::XCellRange> xRange =
        xSheet->getCellRangeByPosition(firstColumn - 1, firstRow - 1, lastColumn - 1, lastRow - 1);
    // The data array holds an empty text for an empty cell and for a formula whose result is an
    // empty text, and nothing for an error value; the empty cells are asked for only when the
    // window holds an empty text.
    const auto data = uno::Reference<sheet::XCellRangeData>(xRange, uno::UNO_QUERY_THROW)->getDataArray();
    // The loop below indexes data by row without a further check, so the row count has to match
    // first.
    if (data.getLength() != rows)
        throw OfficeError(QStringLiteral("the office answered with %1 rows for %2").arg(data.getLength()).arg(rows));
    const bool holdsEmptyText = std::any_of(data.begin(), data.end(), [](const uno::Sequence<uno::Any>& row) {
        return std::any_of(row.begin(), row.end(), [](const uno::Any& value) {
            rtl::OUString text;
            return (value >>= text) && text.isEmpty();
        });
    });
    // When no empty text was found, an all-false grid stands in, so the loop needs no special case
    // and the extra query is saved.
    const std::vector<std::vector<bool>> empty =
        holdsEmptyText
            ? cellsCovered(uno::Reference<sheet::XCellRangesQuery>(xRange, uno::UNO_QUERY_THROW)->queryEmptyCells(),
                           firstColumn, firstRow, columns, rows)
            : std::vector<std::vector<bool>>(size_t(columns), std::vector<bool>(size_t(rows), false));
    std::vector<std::vector<CellValue>> values(static_cast<size_t>(columns));
    for (int column = 0; column < columns; ++column) {
        values[size_t(column)].reserve(size_t(rows));
        for (int row = 0; row < rows; ++row) {
            std::vector<CellValue>& into = values[size_t(column)];
            // Tested before the value is looked at: an empty cell's empty text would otherwise
            // come back as a text value, just like a formula that results in an empty text.
            if (empty[size_t(column)][size_t(row)]) {
                into.push_back(CellValue::empty());
                continue;
            }
            // A row of unexpected length cannot be matched to columns, so its cells are read
            // singly instead of failing the whole window.
            if (data[row].getLength() != columns) {
                into.push_back(readCell(xRange->getCellByPosition(column, row)));
                continue;
            }
            // The office's array is row first, the result column first, hence the swapped indexes.
            const uno::Any& value = data[row][column];
            double number = 0;
            rtl::OUString text;
            if (value >>= number)
                into.push_back(CellValue::fromNumber(number));
            else if (value >>= text)
                into.push_back(CellValue::fromText(toQString(text)));
            else // an error value
                into.push_back(readCell(xRange->getCellByPosition(column, row)));
        }
    }
    return values;
}

std::vector<CellValue> readColumn(const uno::Reference<sheet::XSpreadsheet>& xSheet, int column, int firstRow,
                                  int lastRow) {
    // The temporary result holds exactly one column, which is moved out rather than copied.
    return std::move(readColumns(xSheet, column, column, firstRow, lastRow).front());
}

// A lone "=" is not a formula; at least one character must follow it.
bool isFormulaText(const QString& text) {
    return text.startsWith(u'=') && text.size() > 1;
}

// With checkError false, a formula's error value goes unreported here and the caller has to look
// for it.
void writeCell(const uno::Reference<table::XCell>& xCell, const QString& text, UnoFormula& formula, bool checkError) {
    if (isFormulaText(text)) {
        formula.write(xCell, text);
        if (checkError && xCell->getError() != 0)
            throw OfficeError(QStringLiteral("the formula gives the error value %1: %2").arg(shownText(xCell), text));
        return;
    }
    double number = 0;
    if (text.isEmpty())
        xCell->setFormula(rtl::OUString());
    else if (readsAsNumber(text, &number))
        xCell->setValue(number);
    else
        uno::Reference<text::XText>(xCell, uno::UNO_QUERY_THROW)->setString(toOUString(text));
}

// Reads the cell's own flag only; whether the sheet is protected is not considered. If the
// property yields no CellProtection, the default-constructed value reports unlocked.
bool isCellLocked(const uno::Reference<table::XCell>& xCell) {
    util::CellProtection protection;
    uno::Reference<beans::XPropertySet>(xCell, uno::UNO_QUERY_THROW)->getPropertyValue("CellProtection") >>= protection;
    return protection.IsLocked;
}

} // namespace quvena::office::lo
