#include "office/uno/UnoCells.h"

#include "office/OfficeError.h"
#include "office/uno/UnoFormula.h"
#include "office/uno/UnoStrings.h"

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
    if (xCell->getError() != 0)
        return CellValue::fromError(shownText(xCell));
    sal_Int32 resultType = 0;
    uno::Reference<beans::XPropertySet>(xCell, uno::UNO_QUERY_THROW)->getPropertyValue("FormulaResultType2") >>=
        resultType;
    if (resultType == sheet::FormulaResult::VALUE)
        return CellValue::fromNumber(xCell->getValue());
    return CellValue::fromText(shownText(xCell));
}

namespace {

// The rows (counting from 0 within the column window) that the ranges cover.
std::vector<bool> rowsCovered(const uno::Reference<sheet::XSheetCellRanges>& xRanges, int firstRow, int rows) {
    std::vector<bool> covered(size_t(rows), false);
    for (const table::CellRangeAddress& range : xRanges->getRangeAddresses())
        for (sal_Int32 row = range.StartRow; row <= range.EndRow; ++row)
            if (row - (firstRow - 1) >= 0 && row - (firstRow - 1) < rows)
                covered[size_t(row - (firstRow - 1))] = true;
    return covered;
}

} // namespace

std::vector<CellValue> readColumn(const uno::Reference<sheet::XSpreadsheet>& xSheet, int column, int firstRow,
                                  int lastRow) {
    if (column < 1 || firstRow < 1 || lastRow < firstRow)
        throw OfficeError(
            QStringLiteral("no column window at column %1, rows %2 to %3").arg(column).arg(firstRow).arg(lastRow));
    const int rows = lastRow - firstRow + 1;
    const uno::Reference<table::XCellRange> xRange =
        xSheet->getCellRangeByPosition(column - 1, firstRow - 1, column - 1, lastRow - 1);
    const auto data = uno::Reference<sheet::XCellRangeData>(xRange, uno::UNO_QUERY_THROW)->getDataArray();
    const uno::Reference<sheet::XCellRangesQuery> xQuery(xRange, uno::UNO_QUERY_THROW);
    const std::vector<bool> empty = rowsCovered(xQuery->queryEmptyCells(), firstRow, rows);
    const std::vector<bool> error = rowsCovered(xQuery->queryFormulaCells(sheet::FormulaResult::ERROR), firstRow, rows);
    if (data.getLength() != rows)
        throw OfficeError(QStringLiteral("the office answered with %1 rows for %2").arg(data.getLength()).arg(rows));
    std::vector<CellValue> values;
    values.reserve(size_t(rows));
    for (int row = 0; row < rows; ++row) {
        if (empty[size_t(row)]) {
            values.push_back(CellValue::empty());
            continue;
        }
        if (error[size_t(row)] || data[row].getLength() != 1) {
            values.push_back(readCell(xRange->getCellByPosition(0, row)));
            continue;
        }
        const uno::Any& value = data[row][0];
        double number = 0;
        rtl::OUString text;
        if (value >>= number)
            values.push_back(CellValue::fromNumber(number));
        else if (value >>= text)
            values.push_back(CellValue::fromText(toQString(text)));
        else
            values.push_back(readCell(xRange->getCellByPosition(0, row)));
    }
    return values;
}

bool isFormulaText(const QString& text) {
    return text.startsWith(u'=') && text.size() > 1;
}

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

bool isCellLocked(const uno::Reference<table::XCell>& xCell) {
    util::CellProtection protection;
    uno::Reference<beans::XPropertySet>(xCell, uno::UNO_QUERY_THROW)->getPropertyValue("CellProtection") >>= protection;
    return protection.IsLocked;
}

} // namespace quvena::office::lo
