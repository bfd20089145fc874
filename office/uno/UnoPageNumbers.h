#pragma once

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/frame/XModel.hpp>
#include <com/sun/star/uno/Reference.hxx>

#include <utility>
#include <vector>

// Page numbers of a workbook printed as one file. Calc counts the pages of a sheet from the first
// page number of its page style (1 in ours, each sheet having a style of its own), while the page
// count of a footer is that of the whole print job: a sheet after the first would read
// "第 1 页 共 6 页" on the file's fourth page.
namespace quvena::office::lo {

// While it lives, every page style of the workbook continues the page numbers of the sheet
// before it (first page number 0), so that the pages of one print job are numbered through from
// 1; afterwards each style has its own first page number again and the workbook is as modified
// as it was.
class ContinuousPageNumbers {
public:
    explicit ContinuousPageNumbers(const css::uno::Reference<css::frame::XModel>& xWorkbook);
    ~ContinuousPageNumbers();
    ContinuousPageNumbers(const ContinuousPageNumbers&) = delete;
    ContinuousPageNumbers& operator=(const ContinuousPageNumbers&) = delete;

    // Gives the styles their first page numbers back; throws what the office throws.
    void restore();

private:
    css::uno::Reference<css::frame::XModel> m_xWorkbook;
    bool m_wasModified = false;
    std::vector<std::pair<css::uno::Reference<css::beans::XPropertySet>, sal_Int16>> m_changed;
};

} // namespace quvena::office::lo
