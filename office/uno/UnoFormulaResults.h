#pragma once

#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/Reference.hxx>

namespace quvena::office::lo {

// Makes a spreadsheet ready to be stored with the results of its formulas, for readers that do
// not calculate on opening (previewers, scripts, another program set to manual calculation).
//
// Every formula is calculated (the office computes a hidden document only as far as it is
// looked at). For the Excel 97 formats one more step is needed: their export writes a text
// result only for a formula whose result type the office has worked out since the formula was
// entered. A formula read from an .xls or .xlt file keeps the number type of its import however
// often it is calculated, and would be stored with the result 0; each formula cell with a text
// result is therefore entered again, unchanged, first. A cell that refuses (part of an array
// formula) keeps what it has. Throws a UNO exception when the document cannot be calculated.
void prepareFormulaResultsForStore(const css::uno::Reference<css::frame::XModel>& xModel, bool reenterTextFormulas);

} // namespace quvena::office::lo
