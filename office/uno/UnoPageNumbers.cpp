/*
 * Sets the first page number of a workbook's page styles to 0 for one print job and puts the old
 * numbers back afterwards. The constructor notes each changed style in m_changed, which restore()
 * empties before it resets the modified flag. The destructor swallows office exceptions, so a
 * caller that wants to see them calls restore() itself.
 */
#include "office/uno/UnoPageNumbers.h"

#include <com/sun/star/container/XIndexAccess.hpp>
#include <com/sun/star/container/XNameAccess.hpp>
#include <com/sun/star/style/XStyleFamiliesSupplier.hpp>
#include <com/sun/star/uno/Exception.hpp>
#include <com/sun/star/util/XModifiable.hpp>

using namespace css;

namespace quvena::office::lo {

ContinuousPageNumbers::ContinuousPageNumbers(const uno::Reference<frame::XModel>& xWorkbook) : m_xWorkbook(xWorkbook) {
    // Read before a style changes, since the changes below may mark the workbook modified.
    m_wasModified = uno::Reference<util::XModifiable>(xWorkbook, uno::UNO_QUERY_THROW)->isModified();
    const uno::Reference<container::XIndexAccess> xStyles(
        uno::Reference<style::XStyleFamiliesSupplier>(xWorkbook, uno::UNO_QUERY_THROW)
            ->getStyleFamilies()
            ->getByName("PageStyles"),
        uno::UNO_QUERY_THROW);
    try {
        for (sal_Int32 index = 0; index < xStyles->getCount(); ++index) {
            const uno::Reference<beans::XPropertySet> xStyle(xStyles->getByIndex(index), uno::UNO_QUERY_THROW);
            sal_Int16 first = 0;
            xStyle->getPropertyValue("FirstPageNumber") >>= first;
            if (first == 0)
                continue;
            xStyle->setPropertyValue("FirstPageNumber", uno::Any(sal_Int16(0)));
            // Noted after the office took the change, so restore() leaves untouched styles alone.
            m_changed.emplace_back(xStyle, first);
        }
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the styles changed so far
        // are put back here.
        try {
            restore();
        } catch (const uno::Exception&) {
            // The office that failed to take the change may fail to undo it too.
        }
        throw;
    }
}

ContinuousPageNumbers::~ContinuousPageNumbers() {
    try {
        restore();
    } catch (const uno::Exception&) {
        // An office that has gone keeps no styles to give back.
    }
}

void ContinuousPageNumbers::restore() {
    while (!m_changed.empty()) {
        const auto& [xStyle, first] = m_changed.back();
        xStyle->setPropertyValue("FirstPageNumber", uno::Any(first));
        // Popped only once the number is back: if the call above throws, the entry stays for
        // another restore().
        m_changed.pop_back();
    }
    if (m_xWorkbook.is() && !m_wasModified)
        uno::Reference<util::XModifiable>(m_xWorkbook, uno::UNO_QUERY_THROW)->setModified(false);
    // With the list empty and this cleared, a second restore() does nothing.
    m_xWorkbook.clear();
}

} // namespace quvena::office::lo
