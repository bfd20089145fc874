/*
 * Translates formula text between R1C1 notation and the office's tokens, and moves those tokens
 * into and out of cells. The constructor sets up the main parser from the document's own service
 * factory; write and a1Text both obtain tokens through tokens(), which shares parses while a Batch
 * is alive. read goes the other way and prints a cell's tokens with the same parser. a1Text prints
 * with a second parser, so the R1C1 settings of the main one stay untouched.
 */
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

// Throws when the document has no service factory or cannot supply either service, so a
// constructed object has its parser ready.
UnoFormula::UnoFormula(const uno::Reference<uno::XInterface>& xDocument) : m_xDocument(xDocument) {
    const uno::Reference<lang::XMultiServiceFactory> xFactory(xDocument, uno::UNO_QUERY_THROW);
    m_xParser.set(xFactory->createInstance("com.sun.star.sheet.FormulaParser"), uno::UNO_QUERY_THROW);
    const uno::Reference<sheet::XFormulaOpCodeMapper> xMapper(
        xFactory->createInstance("com.sun.star.sheet.FormulaOpCodeMapper"), uno::UNO_QUERY_THROW);
    const uno::Reference<beans::XPropertySet> xProperties(m_xParser, uno::UNO_QUERY_THROW);
    // These settings govern printing as well as parsing, so read() returns the notation that
    // write() accepts.
    xProperties->setPropertyValue("FormulaConvention", uno::Any(sheet::AddressConvention::XL_R1C1));
    xProperties->setPropertyValue("OpCodeMap",
                                  uno::Any(xMapper->getAvailableMappings(sheet::FormulaLanguage::XL_ENGLISH,
                                                                         sheet::FormulaMapGroup::ALL_EXCEPT_SPECIAL)));
}

bool UnoFormula::belongsTo(const uno::Reference<uno::XInterface>& xDocument) const {
    return m_xDocument == xDocument;
}

// Relative references are held relative to the cell they were parsed for, so one parse serves
// every cell of a batch.
uno::Sequence<sheet::FormulaToken> UnoFormula::tokens(const QString& body, const table::CellAddress& at) {
    if (!m_batchTokens)
        return m_xParser->parseFormula(toOUString(body), at);
    // The key is the body alone, without the address: "RC[-1]*2" parsed for B5 is handed out again
    // for B6, where it refers to A6.
    auto parsed = m_batchTokens->find(body);
    if (parsed == m_batchTokens->end())
        parsed = m_batchTokens->emplace(body, m_xParser->parseFormula(toOUString(body), at)).first;
    return parsed->second;
}

void UnoFormula::write(const uno::Reference<table::XCell>& xCell, const QString& formula) {
    // Dropping the one leading "=" also gives "=RC[-1]" and "RC[-1]" the same batch entry.
    const QString body = formula.startsWith(u'=') ? formula.mid(1) : formula;
    const uno::Reference<sheet::XFormulaTokens> xTokens(xCell, uno::UNO_QUERY_THROW);
    xTokens->setTokens(tokens(body, addressOf(xCell)));
}

// Printed by a parser in the office's own notation: English function names, ";" between
// arguments, "$Sheet.A1" references, as a range's formula array reads and takes them.
QString UnoFormula::a1Text(const QString& formula, const table::CellAddress& at) {
    if (!m_xA1Printer.is()) {
        const uno::Reference<lang::XMultiServiceFactory> xFactory(m_xDocument, uno::UNO_QUERY_THROW);
        m_xA1Printer.set(xFactory->createInstance("com.sun.star.sheet.FormulaParser"), uno::UNO_QUERY_THROW);
        const uno::Reference<beans::XPropertySet> xProperties(m_xA1Printer, uno::UNO_QUERY_THROW);
        xProperties->setPropertyValue("FormulaConvention", uno::Any(sheet::AddressConvention::OOO));
        xProperties->setPropertyValue("CompileEnglish", uno::Any(true));
    }
    const QString body = formula.startsWith(u'=') ? formula.mid(1) : formula;
    // The same address serves parsing and printing, so offsets resolve against the intended cell:
    // "RC[-1]" at column 1, row 4 (both from 0) comes out as a reference to A5.
    return u'=' + toQString(m_xA1Printer->printFormula(tokens(body, at), at));
}

QString UnoFormula::read(const uno::Reference<table::XCell>& xCell) {
    // A constant or an empty cell gives an empty string, which no formula does, since its text has
    // at least the "=".
    if (xCell->getType() != table::CellContentType_FORMULA)
        return {};
    const auto tokens = uno::Reference<sheet::XFormulaTokens>(xCell, uno::UNO_QUERY_THROW)->getTokens();
    return u'=' + toQString(m_xParser->printFormula(tokens, addressOf(xCell)));
}

} // namespace quvena::office::lo
