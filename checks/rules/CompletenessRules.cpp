/*
 * Finds cells of the workbook that are unfilled, hold an error value, or hold something that is
 * not the number or date expected there. The ledger in the context names most of the parameter
 * rows, table columns and placeholder rows to look at, and findings go back into the same context.
 * requiredParameters and previousReport pass over error values, which noErrorValues reports, so a
 * broken cell is not also called unfilled. The checks share no state besides the context, and none
 * relies on another having run first.
 */
#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"
#include "office/Address.h"
#include "types/VerificationType.h"

#include <algorithm>
#include <map>
#include <set>

namespace quvena::checks::rules {
namespace {

// A numeric 0 counts as blank as well as an empty cell or whitespace, since a spreadsheet formula
// that refers to an empty cell yields 0. An error value is not blank here; callers test isError
// first.
bool isBlank(const office::CellValue& value) {
    if (value.isEmpty())
        return true;
    if (value.kind == office::CellValue::Kind::Text)
        return value.text.trimmed().isEmpty();
    return value.kind == office::CellValue::Kind::Number && value.number == 0.0;
}

// Every table the ledger names, with the columns its rules read there.
std::map<QString, std::pair<ShareholderTable, std::set<int>>> tablesAndColumns(const Ledger& ledger) {
    // Keyed by sheet, so the first table seen for a sheet supplies the row range for all columns
    // later added under that sheet. The set drops repeats: a column named by both a subscription
    // and a payment is read once.
    std::map<QString, std::pair<ShareholderTable, std::set<int>>> tables;
    auto use = [&](const ShareholderTable& table, std::initializer_list<int> columns) {
        auto& entry = tables.try_emplace(table.sheet, table, std::set<int>{}).first->second;
        // Column 0 stands for a column the table does not have, and column 1 is not read as a
        // figure, so both are left out.
        for (int column : columns)
            if (column > 1)
                entry.second.insert(column);
    };
    for (const Subscription& s : ledger.subscriptions)
        use(s.table, {s.amountColumn, s.shareColumn});
    for (const Payment& p : ledger.payments) {
        use(p.table, {p.paidColumn, p.subscribedColumn});
        // With a first method column of 5 and a last of 8 this adds 5, 6, 7 and 8; a first column
        // of 0 adds none.
        for (int column = p.firstMethodColumn; column > 0 && column <= p.lastMethodColumn; ++column)
            use(p.table, {column});
    }
    for (const Change& c : ledger.changes)
        use(c.table, {c.beforeColumn, c.changeColumn, c.afterColumn});
    for (const Totals& t : ledger.totals)
        for (int column : t.columns)
            use(t.table, {column});
    return tables;
}

// Whether any shareholder contributes money: a contribution in kind alone is deposited nowhere,
// so the deposit's day, bank and account are then not asked for. Types without contributions in
// kind always take money.
bool receivesMoney(CheckContext& context) {
    const Ledger& ledger = context.ledger();
    if (ledger.nonCash.empty())
        return true;
    for (const NonCashContributions& contributions : ledger.nonCash) {
        for (int row : context.shareholderRows(contributions.table)) {
            if (contributions.firstColumn != 0) {
                // Without a money column of its own, the table has money directly left of the
                // first non-monetary column: a first column of 4 means money in 3.
                const int money =
                    contributions.moneyColumn != 0 ? contributions.moneyColumn : contributions.firstColumn - 1;
                const auto amount = context.amount(contributions.table, row, money);
                // An amount that cannot be read counts as money, so doubt keeps the deposit's
                // parameters required instead of silently dropping them.
                if (!amount || *amount != 0)
                    return true;
                continue;
            }
            const auto named = context.cells().value(contributions.table.sheet, row, contributions.methodColumn);
            const QString method = named ? shownText(*named).trimmed() : QString();
            const auto amount = context.amount(contributions.table, row, contributions.amountColumn);
            // In tables that name the method in a text, an empty method is taken as money, the
            // same reading nonCashAssetsMatch uses.
            if ((method.isEmpty() || method == QStringLiteral("货币")) && (!amount || *amount != 0))
                return true;
        }
    }
    return false;
}

} // namespace

void requiredParameters(CheckContext& context) {
    const bool money = receivesMoney(context);
    for (const RequiredParameter& required : context.ledger().required) {
        if (required.forMoney && !money)
            continue;
        const auto value = context.parameter(required.row);
        if (!value || value->isError())
            continue; // an unreadable sheet or an error value has findings of its own
        // Because isBlank takes 0 as unfilled, a required parameter holding the number 0 is
        // reported too.
        if (isBlank(*value)) {
            context.add(required.reminderOnly ? office::Severity::Reminder : office::Severity::Error,
                        types::sheets::parameters, context.parameterCell(required.row),
                        QStringLiteral("%1未填写").arg(context.parameterPlace(required.row)));
        }
    }
    // Every date the rules compare is a date, also one typed as text (the deposit date of some
    // types): a day that does not exist ("2025年2月30日") is no date either.
    std::set<int> dateRows(context.ledger().dateRows.begin(), context.ledger().dateRows.end());
    // Rows compared in a date order are merged with the ledger's own date rows; the set keeps a
    // row that appears in several orders from being reported more than once.
    for (const DateOrder& order : context.ledger().dateOrders)
        dateRows.insert(order.begin(), order.end());
    for (int row : dateRows) {
        const auto value = context.parameter(row);
        // Blank cells are passed over here: a date is demanded only where the ledger lists its row
        // as required.
        if (!value || value->isError() || isBlank(*value) || dateOf(*value))
            continue;
        const QString shown = shownText(*value);
        context.error(types::sheets::parameters, context.parameterCell(row),
                      writtenAsDate(shown)
                          ? QStringLiteral("%1“%2”不是有效的日期：没有这一天").arg(context.parameterPlace(row), shown)
                          : QStringLiteral("%1“%2”不是日期，请按“2025年5月9日”的格式录入")
                                .arg(context.parameterPlace(row), shown));
    }
}

void noErrorValues(CheckContext& context) {
    const Ledger& ledger = context.ledger();
    const int valueColumn = office::columnNumber(ledger.valueColumn);
    for (int row = 3; row <= 35; ++row) {
        const auto value = context.parameter(row);
        if (value && value->isError())
            context.error(types::sheets::parameters, cellName(row, valueColumn),
                          QStringLiteral("%1为错误值 %2").arg(context.parameterPlace(row), value->text));
    }
    for (const auto& [sheet, entry] : tablesAndColumns(ledger)) {
        const ShareholderTable& table = entry.first;
        for (int column : entry.second) {
            for (int row = table.firstRow; row <= table.lastRow; ++row) {
                const auto value = context.cells().value(table.sheet, row, column);
                // No value at all ends this column, not the whole check; the next column is still
                // tried.
                if (!value)
                    break;
                // The error test comes first so that an error value gets its own message and is
                // not also reported as a non-number.
                if (value->isError())
                    context.error(
                        table.sheet, cellName(row, column),
                        QStringLiteral("%1!%2 为错误值 %3（%4）")
                            .arg(table.sheet, cellName(row, column), value->text, holder(context, table, row)));
                else if (!amountOf(*value))
                    context.error(
                        table.sheet, cellName(row, column),
                        QStringLiteral("%1!%2“%3”不是数字（%4）")
                            .arg(table.sheet, cellName(row, column), shownText(*value), holder(context, table, row)));
            }
        }
    }
    const PlaceholderValues& placeholders = ledger.placeholders;
    for (int row = placeholders.firstRow; row <= placeholders.lastRow; ++row) {
        const auto value = context.cells().value(placeholders.sheet, row, placeholders.valueColumn);
        if (!value)
            break;
        if (!value->isError())
            continue;
        // The token that the message quotes stands one column to the right of the value; if it
        // cannot be read, the finding is still made with an empty name.
        const auto token = context.cells().value(placeholders.sheet, row, placeholders.valueColumn + 1);
        context.error(placeholders.sheet, cellName(row, placeholders.valueColumn),
                      QStringLiteral("%1!%2 为错误值 %3：报告中的“%4”将无法替换")
                          .arg(placeholders.sheet, cellName(row, placeholders.valueColumn), value->text,
                               token ? shownText(*token) : QString()));
    }
}

// Makes no test of the verification type itself, so it must be run only for types that have a
// previous report to cite. A 0 in either row counts as unfilled.
void previousReport(CheckContext& context) {
    for (int row : {23, 24}) {
        const auto value = context.parameter(row);
        if (value && !value->isError() && isBlank(*value))
            context.error(
                types::sheets::parameters, context.parameterCell(row),
                QStringLiteral("%1未填写：变更验资须说明前次验资的报告文号和日期").arg(context.parameterPlace(row)));
    }
}

} // namespace quvena::checks::rules
