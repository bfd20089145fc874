#include "office/uno/UnoFormulaResults.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/sheet/XCalculatable.hpp>
#include <com/sun/star/sheet/XCellRangeFormula.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/sheet/XSpreadsheetDocument.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/uno/Exception.hpp>

using namespace css;

namespace quvena::office::lo {
namespace {

// Enters the formula of every cell of the sheet whose result is a text again, as it stands.
void reenterTextFormulas(const uno::Reference<table::XCellRange>& xSheet) {
    const uno::Reference<sheet::XCellRangesQuery> xQuery(xSheet, uno::UNO_QUERY_THROW);
    const uno::Reference<sheet::XSheetCellRanges> xRanges = xQuery->queryFormulaCells(sheet::FormulaResult::STRING);
    if (!xRanges.is())
        return;
    for (const table::CellRangeAddress& area : xRanges->getRangeAddresses()) {
        const uno::Reference<table::XCellRange> xArea =
            xSheet->getCellRangeByPosition(area.StartColumn, area.StartRow, area.EndColumn, area.EndRow);
        // One call for the formulas of the area, one write a cell.
        const uno::Sequence<uno::Sequence<rtl::OUString>> formulas =
            uno::Reference<sheet::XCellRangeFormula>(xArea, uno::UNO_QUERY_THROW)->getFormulaArray();
        for (sal_Int32 row = 0; row < formulas.getLength(); ++row) {
            for (sal_Int32 column = 0; column < formulas[row].getLength(); ++column) {
                try {
                    xArea->getCellByPosition(column, row)->setFormula(formulas[row][column]);
                } catch (const uno::Exception&) {
                    // Part of an array formula: it keeps the result it has.
                }
            }
        }
    }
}

} // namespace

void prepareFormulaResultsForStore(const uno::Reference<frame::XModel>& xModel, bool reenter) {
    if (reenter) {
        const uno::Reference<sheet::XSpreadsheetDocument> xDocument(xModel, uno::UNO_QUERY_THROW);
        const uno::Reference<container::XIndexAccess> xSheets(xDocument->getSheets(), uno::UNO_QUERY_THROW);
        // No relayout of the windows for each cell.
        xModel->lockControllers();
        try {
            for (sal_Int32 index = 0; index < xSheets->getCount(); ++index)
                reenterTextFormulas(
                    uno::Reference<table::XCellRange>(xSheets->getByIndex(index), uno::UNO_QUERY_THROW));
        } catch (...) {
            xModel->unlockControllers();
            throw;
        }
        xModel->unlockControllers();
    }
    uno::Reference<sheet::XCalculatable>(xModel, uno::UNO_QUERY_THROW)->calculateAll();
}

} // namespace quvena::office::lo
