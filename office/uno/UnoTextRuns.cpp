/*
 * Sets and reads the character colour inside rich-text cells. Both entry points get their cells
 * from one helper, which returns a cursor spanning each cell's text. Setting writes the colour
 * through each cursor; reading takes only the first cursor and walks its cell's paragraphs and
 * their runs, insisting on a single colour. No state is kept between calls.
 */
#include "office/uno/UnoTextRuns.h"

#include "office/OfficeError.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/container/XEnumeration.hpp>
#include <com/sun/star/container/XEnumerationAccess.hpp>
#include <com/sun/star/sheet/CellFlags.hpp>
#include <com/sun/star/sheet/XCellRangesQuery.hpp>
#include <com/sun/star/sheet/XSheetCellRanges.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextCursor.hpp>

#include <vector>

using namespace css;

namespace quvena::office::lo {
namespace {

// A cursor over the whole text of each rich-text (edit) cell of the range, in one query; plain
// text, numbers and formulas are not edit cells.
std::vector<uno::Reference<text::XTextCursor>> richTextCursors(const uno::Reference<table::XCellRange>& xRange,
                                                               std::size_t atMost) {
    const uno::Reference<sheet::XCellRangesQuery> xQuery(xRange, uno::UNO_QUERY_THROW);
    const uno::Reference<sheet::XSheetCellRanges> xRich = xQuery->queryContentCells(sheet::CellFlags::FORMATTED);
    std::vector<uno::Reference<text::XTextCursor>> cursors;
    // Without any matching range there is nothing to enumerate, and the callers take the empty
    // list as "no rich text".
    if (!xRich.is() || !xRich->getRangeAddresses().hasElements())
        return cursors;
    const auto xCells = xRich->getCells()->createEnumeration();
    // The limit is tested first, so with atMost 1 the enumeration is not asked again after the
    // first cell.
    while (cursors.size() < atMost && xCells->hasMoreElements()) {
        const uno::Reference<text::XText> xText(xCells->nextElement(), uno::UNO_QUERY_THROW);
        const uno::Reference<text::XTextCursor> xCursor = xText->createTextCursor();
        xCursor->gotoStart(false);
        // True extends the selection from the start; with false the cursor would collapse at the
        // end and cover no text.
        xCursor->gotoEnd(true);
        cursors.push_back(xCursor);
    }
    return cursors;
}

} // namespace

void colourTextRuns(const uno::Reference<table::XCellRange>& xRange, sal_Int32 color) {
    // Converted to the unsigned type, -1 is its largest value, so every rich-text cell is taken.
    for (const auto& xCursor : richTextCursors(xRange, std::size_t(-1)))
        uno::Reference<beans::XPropertySet>(xCursor, uno::UNO_QUERY_THROW)
            ->setPropertyValue("CharColor", uno::Any(color));
}

// Each run reads its own colour or, where it has none of its own, the cell's.
std::optional<sal_Int32> textRunsColour(const uno::Reference<table::XCellRange>& xRange) {
    const auto cursors = richTextCursors(xRange, 1);
    if (cursors.empty())
        return std::nullopt;
    std::optional<sal_Int32> colour;
    const uno::Reference<container::XEnumerationAccess> xText(cursors.front()->getText(), uno::UNO_QUERY_THROW);
    const auto xParagraphs = xText->createEnumeration();
    while (xParagraphs->hasMoreElements()) {
        const uno::Reference<container::XEnumerationAccess> xParagraph(xParagraphs->nextElement(),
                                                                       uno::UNO_QUERY_THROW);
        const auto xRuns = xParagraph->createEnumeration();
        while (xRuns->hasMoreElements()) {
            // Stays -1 if the property value cannot be extracted as a sal_Int32.
            sal_Int32 runColour = -1;
            uno::Reference<beans::XPropertySet>(xRuns->nextElement(), uno::UNO_QUERY_THROW)
                ->getPropertyValue("CharColor") >>= runColour;
            // The first run has nothing to compare with. Runs coloured 255, 255, 0 pass twice and
            // throw at the third.
            if (colour && *colour != runColour)
                throw OfficeError(QStringLiteral("the text runs of the cell have different colours"));
            colour = runColour;
        }
    }
    return colour;
}

} // namespace quvena::office::lo
