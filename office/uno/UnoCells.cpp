#include "office/uno/UnoCells.h"

#include "office/OfficeError.h"
#include "office/uno/UnoFormula.h"
#include "office/uno/UnoStrings.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/sheet/FormulaResult.hpp>
#include <com/sun/star/table/CellContentType.hpp>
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

void writeCell(const uno::Reference<table::XCell>& xCell, const QString& text, UnoFormula& formula) {
    if (text.startsWith(u'=') && text.size() > 1) {
        formula.write(xCell, text);
        if (xCell->getError() != 0)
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
