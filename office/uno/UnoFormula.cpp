#include "office/uno/UnoFormula.h"

#include "office/uno/UnoDocuments.h"
#include "office/uno/UnoStrings.h"

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/XMultiServiceFactory.hpp>
#include <com/sun/star/sheet/AddressConvention.hpp>
#include <com/sun/star/sheet/FormulaLanguage.hpp>
#include <com/sun/star/sheet/FormulaMapGroup.hpp>
#include <com/sun/star/sheet/XCellAddressable.hpp>
#include <com/sun/star/sheet/XCellRangeAddressable.hpp>
#include <com/sun/star/sheet/XFormulaOpCodeMapper.hpp>
#include <com/sun/star/sheet/XFormulaTokens.hpp>
#include <com/sun/star/table/CellContentType.hpp>
#include <com/sun/star/table/XCellRange.hpp>

using namespace css;

namespace quvena::office::lo {
namespace {

table::CellAddress addressOf(const uno::Reference<table::XCell>& xCell) {
    return uno::Reference<sheet::XCellAddressable>(xCell, uno::UNO_QUERY_THROW)->getCellAddress();
}

} // namespace

UnoFormula::UnoFormula(const uno::Reference<uno::XInterface>& xDocument) : m_xDocument(xDocument) {
    const uno::Reference<lang::XMultiServiceFactory> xFactory(xDocument, uno::UNO_QUERY_THROW);
    m_xParser.set(xFactory->createInstance("com.sun.star.sheet.FormulaParser"), uno::UNO_QUERY_THROW);
    const uno::Reference<sheet::XFormulaOpCodeMapper> xMapper(
        xFactory->createInstance("com.sun.star.sheet.FormulaOpCodeMapper"), uno::UNO_QUERY_THROW);
    const uno::Reference<beans::XPropertySet> xProperties(m_xParser, uno::UNO_QUERY_THROW);
    xProperties->setPropertyValue("FormulaConvention", uno::Any(sheet::AddressConvention::XL_R1C1));
    xProperties->setPropertyValue("OpCodeMap",
                                  uno::Any(xMapper->getAvailableMappings(sheet::FormulaLanguage::XL_ENGLISH,
                                                                         sheet::FormulaMapGroup::ALL_EXCEPT_SPECIAL)));
}

bool UnoFormula::belongsTo(const uno::Reference<uno::XInterface>& xDocument) const {
    return m_xDocument == xDocument;
}

void UnoFormula::write(const uno::Reference<table::XCell>& xCell, const QString& formula) {
    const QString body = formula.startsWith(u'=') ? formula.mid(1) : formula;
    const uno::Reference<sheet::XFormulaTokens> xTokens(xCell, uno::UNO_QUERY_THROW);
    if (!m_batchTokens) {
        xTokens->setTokens(m_xParser->parseFormula(toOUString(body), addressOf(xCell)));
        return;
    }
    auto parsed = m_batchTokens->find(body);
    if (parsed == m_batchTokens->end())
        parsed = m_batchTokens->emplace(body, m_xParser->parseFormula(toOUString(body), addressOf(xCell))).first;
    xTokens->setTokens(parsed->second);
}

QString UnoFormula::read(const uno::Reference<table::XCell>& xCell) {
    if (xCell->getType() != table::CellContentType_FORMULA)
        return {};
    const auto tokens = uno::Reference<sheet::XFormulaTokens>(xCell, uno::UNO_QUERY_THROW)->getTokens();
    return u'=' + toQString(m_xParser->printFormula(tokens, addressOf(xCell)));
}

} // namespace quvena::office::lo
