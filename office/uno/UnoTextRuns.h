#pragma once

#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <optional>

// Text runs: rich-text cells whose parts carry their own character attributes. A workbook file
// holds them where a cell's text mixes scripts in different fonts (Chinese and a digit or a
// bracket); their runs keep their own colour when the cell's colour is set.
namespace quvena::office::lo {

// Gives the text runs of every rich-text cell of the range this colour.
void colourTextRuns(const css::uno::Reference<css::table::XCellRange>& xRange, sal_Int32 color);
// The colour of the text of the range's first rich-text cell; none when the range has none.
// Throws OfficeError when its runs have different colours.
std::optional<sal_Int32> textRunsColour(const css::uno::Reference<css::table::XCellRange>& xRange);

} // namespace quvena::office::lo
