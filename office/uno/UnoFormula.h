#pragma once

#include <QString>

#include <map>
#include <optional>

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
    // The formula ("=..." or without the "=") as the cell at `at` would hold it, in the office's
    // own A1 notation with a leading "=" (the notation of a range's formula array).
    QString a1Text(const QString& formula, const css::table::CellAddress& at);

    // While a batch runs, the tokens of each formula text are parsed once and put into every
    // cell that receives that text: the parser holds R1C1 references relative to the cell, so
    // the tokens do not depend on the receiving cell. The batch ends with the scope.
    class Batch {
    public:
        explicit Batch(UnoFormula& formula) : m_formula(formula) { m_formula.m_batchTokens.emplace(); }
        ~Batch() { m_formula.m_batchTokens.reset(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        UnoFormula& m_formula;
    };

    bool belongsTo(const css::uno::Reference<css::uno::XInterface>& xDocument) const;

private:
    css::uno::Sequence<css::sheet::FormulaToken> tokens(const QString& body, const css::table::CellAddress& at);

    css::uno::Reference<css::uno::XInterface> m_xDocument;
    css::uno::Reference<css::sheet::XFormulaParser> m_xParser;
    css::uno::Reference<css::sheet::XFormulaParser> m_xA1Printer; // made when first needed
    std::optional<std::map<QString, css::uno::Sequence<css::sheet::FormulaToken>>> m_batchTokens;
};

} // namespace quvena::office::lo
