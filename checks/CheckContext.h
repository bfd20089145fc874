#pragma once

#include "checks/Ledger.h"
#include "checks/WorkbookReader.h"
#include "office/Finding.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace quvena::types {
struct VerificationType;
}

namespace quvena::checks {

// What one rule works with: the type, its ledger, the workbook's cells, and the findings so far.
class CheckContext {
public:
    CheckContext(WorkbookReader& cells, const types::VerificationType& type, const Ledger& ledger);

    const types::VerificationType& type() const { return m_type; }
    const Ledger& ledger() const { return m_ledger; }
    WorkbookReader& cells() { return m_cells; }

    // --- 参数, the type's value column ------------------------------------------------------
    std::optional<office::CellValue> parameter(int row);
    // The label beside the value ("审验截止日"); the row number when the label cannot be read.
    QString parameterLabel(int row);
    // "E13"
    QString parameterCell(int row) const;
    // An amount of 参数: nullopt when empty, an error value or no number.
    std::optional<double> parameterAmount(int row);
    std::optional<QDate> parameterDate(int row);
    // "参数!E21（报告日期）"
    QString parameterPlace(int row);

    // --- detail tables ----------------------------------------------------------------------
    // Rows of the table's window whose column A holds a name (any text or number, an error value).
    std::vector<int> shareholderRows(const ShareholderTable& table);
    // The name in column A of a row as a finding quotes it.
    QString name(const ShareholderTable& table, int row);
    // An amount of a table cell: empty counts as 0; nullopt for an error value or a non-number.
    std::optional<double> amount(const ShareholderTable& table, int row, int column);

    // --- findings ---------------------------------------------------------------------------
    void setRule(const QString& rule) { m_rule = rule; }
    void add(office::Severity severity, const QString& sheet, const QString& cells, const QString& message);
    void error(const QString& sheet, const QString& cells, const QString& message) {
        add(office::Severity::Error, sheet, cells, message);
    }
    void reminder(const QString& sheet, const QString& cells, const QString& message) {
        add(office::Severity::Reminder, sheet, cells, message);
    }
    const office::Findings& findings() const { return m_findings; }

private:
    WorkbookReader& m_cells;
    const types::VerificationType& m_type;
    const Ledger& m_ledger;
    int m_valueColumn;
    QString m_rule;
    office::Findings m_findings;
};

// "A9"
QString cellName(int row, int column);
// "股东 张三" for a name, "第12行" for a row without one.
QString holder(CheckContext& context, const ShareholderTable& table, int row);

} // namespace quvena::checks
