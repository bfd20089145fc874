/*
 * Gives the rules their view of the workbook and collects what they find. Parameter reads use the
 * one value column taken from the ledger, table reads the sheet and rows of the given table with
 * names in column 1. A cell that cannot be read comes back as nullopt, or as an empty name, and
 * not as an exception from here. setRule() has to precede a rule's run, because add() stamps each
 * finding with the current rule.
 */
#include "checks/CheckContext.h"

#include "checks/Figures.h"
#include "office/Address.h"
#include "types/VerificationType.h"

namespace quvena::checks {

// The reader, type and ledger are kept by reference and have to outlive the context.
CheckContext::CheckContext(WorkbookReader& cells, const types::VerificationType& type, const Ledger& ledger)
    : m_cells(cells), m_type(type), m_ledger(ledger), m_valueColumn(office::columnNumber(ledger.valueColumn)) {}

std::optional<office::CellValue> CheckContext::parameter(int row) {
    return m_cells.value(types::sheets::parameters, row, m_valueColumn);
}

QString CheckContext::parameterLabel(int row) {
    // Labels stand one column to the left of the values: for value column E they are read from D.
    const auto label = m_cells.value(types::sheets::parameters, row, m_valueColumn - 1);
    if (!label || label->kind != office::CellValue::Kind::Text || label->text.trimmed().isEmpty())
        return QStringLiteral("第%1行").arg(row);
    return label->text.trimmed();
}

QString CheckContext::parameterCell(int row) const {
    return cellName(row, m_valueColumn);
}

std::optional<double> CheckContext::parameterAmount(int row) {
    const auto value = parameter(row);
    if (!value)
        return std::nullopt;
    return numberOf(*value);
}

std::optional<QDate> CheckContext::parameterDate(int row) {
    const auto value = parameter(row);
    if (!value)
        return std::nullopt;
    return dateOf(*value);
}

QString CheckContext::parameterPlace(int row) {
    return QStringLiteral("%1!%2（%3）").arg(types::sheets::parameters, parameterCell(row), parameterLabel(row));
}

std::vector<int> CheckContext::shareholderRows(const ShareholderTable& table) {
    std::vector<int> rows;
    for (int row = table.firstRow; row <= table.lastRow; ++row) {
        const auto value = m_cells.value(table.sheet, row, 1);
        // One unreadable cell empties the whole list, so a rule never works on part of a table.
        if (!value)
            return {};
        // An error value still marks the row as occupied; blanks alone do not.
        if (value->isError() || !shownText(*value).trimmed().isEmpty())
            rows.push_back(row);
    }
    return rows;
}

QString CheckContext::name(const ShareholderTable& table, int row) {
    const auto value = m_cells.value(table.sheet, row, 1);
    return value ? shownText(*value).trimmed() : QString();
}

std::optional<double> CheckContext::amount(const ShareholderTable& table, int row, int column) {
    const auto value = m_cells.value(table.sheet, row, column);
    if (!value)
        return std::nullopt;
    return amountOf(*value);
}

void CheckContext::add(office::Severity severity, const QString& sheet, const QString& cells, const QString& message) {
    m_findings.push_back({severity, m_rule, sheet, cells, message});
}

QString cellName(int row, int column) {
    return office::cellAddressText(row, column);
}

QString holder(CheckContext& context, const ShareholderTable& table, int row) {
    const QString name = context.name(table, row);
    if (name.isEmpty())
        return QStringLiteral("第%1行").arg(row);
    return QStringLiteral("股东 %1").arg(name);
}

} // namespace quvena::checks
