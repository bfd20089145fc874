#pragma once

#include <QString>

#include <com/sun/star/sheet/XFormulaParser.hpp>
#include <com/sun/star/table/XCell.hpp>
#include <com/sun/star/uno/Reference.hxx>

namespace quvena::office::lo {

// Formulas in the spreadsheet's R1C1 notation with English function names and commas between
// arguments, exactly as the formula writers hold them. The office's own parser reads them
// (with the Excel English operator map, otherwise the comma would not separate arguments),
// relative references counting from the receiving cell.
class UnoFormula {
public:
    // The parser of a spreadsheet document (created once per document).
    explicit UnoFormula(const css::uno::Reference<css::uno::XInterface>& xDocument);

    // Puts the formula ("=..." or without the "=") into the cell. Never fails on a bad formula
    // by itself: the office leaves an error value, which the caller checks.
    void write(const css::uno::Reference<css::table::XCell>& xCell, const QString& formula);
    // The cell's formula in R1C1 notation with a leading "=", "" when it holds none.
    QString read(const css::uno::Reference<css::table::XCell>& xCell);

    bool belongsTo(const css::uno::Reference<css::uno::XInterface>& xDocument) const;

private:
    css::uno::Reference<css::uno::XInterface> m_xDocument;
    css::uno::Reference<css::sheet::XFormulaParser> m_xParser;
};

} // namespace quvena::office::lo
