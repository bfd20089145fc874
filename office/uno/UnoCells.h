#pragma once

#include "office/CellValue.h"

#include <vector>

#include <com/sun/star/sheet/XSpreadsheet.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/uno/Reference.hxx>

namespace quvena::office::lo {

class UnoFormula;

// A cell's value as our object model sees it: empty, number, text or error (with the error
// text the office shows, such as "#NAME?" or "Err:508").
CellValue readCell(const css::uno::Reference<css::table::XCell>& xCell);

// The cells of one column from firstRow to lastRow (counting from 1), each as readCell would
// read it, in a handful of office calls: the values in one, the empty cells and the cells with
// an error value in one query each; only a cell with an error value is read on its own (for
// the error text).
// Columns firstColumn to lastColumn (counting from 1) of the window, each column a vector.
std::vector<std::vector<CellValue>> readColumns(const css::uno::Reference<css::sheet::XSpreadsheet>& xSheet,
                                                int firstColumn, int lastColumn, int firstRow, int lastRow);
std::vector<CellValue> readColumn(const css::uno::Reference<css::sheet::XSpreadsheet>& xSheet, int column, int firstRow,
                                  int lastRow);

// Writes the cell as typed input would (see Spreadsheet::setCellValue). Throws OfficeError
// when a formula leaves an error value (unless the caller checks that itself, for many cells
// at once); the cell keeps the formula then.
void writeCell(const css::uno::Reference<css::table::XCell>& xCell, const QString& text, UnoFormula& formula,
               bool checkError = true);
// Whether the text is written as a formula.
bool isFormulaText(const QString& text);

// Whether the cell is locked (for a protected sheet, whether a write must be refused).
bool isCellLocked(const css::uno::Reference<css::table::XCell>& xCell);

} // namespace quvena::office::lo
