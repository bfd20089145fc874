// Column widths, in characters of the default font as the spreadsheet application counts
// them. The office keeps widths in 1/100 mm; its own Excel export counts 224 of them a
// character, and so do we, so that widths survive a round trip through .xls/.xlt files.
#include "office/uno/UnoSpreadsheet.h"

#include "office/Address.h"
#include "office/CellValue.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/view/XSelectionSupplier.hpp>

#include <cmath>

using namespace css;

namespace quvena::office::lo {
namespace {

constexpr double kWidthPerCharacter = 224.0;

// A hidden column is 0 characters wide, as in the spreadsheet application.
double widthInCharacters(const uno::Reference<table::XTableColumns>& xColumns) {
    const uno::Reference<beans::XPropertySet> xColumn(xColumns->getByIndex(0), uno::UNO_QUERY_THROW);
    bool visible = true;
    xColumn->getPropertyValue("IsVisible") >>= visible;
    if (!visible)
        return 0;
    sal_Int32 width = 0;
    xColumn->getPropertyValue("Width") >>= width;
    return std::round(width / kWidthPerCharacter * 100.0) / 100.0;
}

} // namespace

double UnoSpreadsheet::columnWidth(const QString& sheet, const QString& column) {
    return run([&] { return widthInCharacters(columnsOf(findSheet(sheet), column).front()); });
}

double UnoSpreadsheet::activeCellColumnWidth() {
    return run([&] {
        const int column = activeCellColumn();
        const auto xSheet = activeView()->getActiveSheet();
        return widthInCharacters(columnsOf(xSheet, columnLetters(column)).front());
    });
}

void UnoSpreadsheet::setSelectionColumnWidth(const QString& widthText) {
    run([&] {
        double characters = 0;
        if (!readsAsNumber(widthText, &characters) || !std::isfinite(characters) || characters < 0 || characters > 255)
            throw OfficeError(QStringLiteral("the width must be a number from 0 to 255: %1").arg(widthText));
        requireUnprotected(activeView()->getActiveSheet(), "column widths of a protected sheet cannot change");
        // Width 0 hides the columns (the office ignores a zero width); any other width shows them.
        const sal_Int32 width = sal_Int32(std::lround(characters * kWidthPerCharacter));
        for (const auto& xColumns : selectedColumns()) {
            const uno::Reference<beans::XPropertySet> xProperties(xColumns, uno::UNO_QUERY_THROW);
            if (width > 0)
                xProperties->setPropertyValue("Width", uno::Any(width));
            xProperties->setPropertyValue("IsVisible", uno::Any(width > 0));
        }
    });
}

void UnoSpreadsheet::autoFitSelectionColumns() {
    run([&] {
        requireUnprotected(activeView()->getActiveSheet(), "column widths of a protected sheet cannot change");
        for (const auto& xColumns : selectedColumns())
            uno::Reference<beans::XPropertySet>(xColumns, uno::UNO_QUERY_THROW)
                ->setPropertyValue("OptimalWidth", uno::Any(true));
    });
}

} // namespace quvena::office::lo
