/*
 * Checks the names in column A of the shareholder tables, since rows reach the report by their
 * names. validNames looks inside a table's window for error values, amounts without a name,
 * duplicates and gaps. listWindow looks below the window and compares the number of shareholders
 * with what the report's list can hold. linkedNames compares the names of two tables. The first
 * two skip tables whose names are not typed in.
 */
#include "checks/rules/RuleFunctions.h"

#include "checks/CheckContext.h"
#include "checks/Figures.h"
#include "types/VerificationType.h"

#include <QStringList>

#include <map>
#include <set>

namespace quvena::checks::rules {
namespace {

// How far below a table the check looks for names typed beyond its rows.
constexpr int kRowsBelowLooked = 1000;

// The columns that hold amounts of a table, from the ledger's totals.
std::vector<int> amountColumns(const Ledger& ledger, const ShareholderTable& table) {
    // Matched by sheet name, the first entry winning. Without a match the result is empty, and
    // validNames then can't notice amounts on nameless rows.
    for (const Totals& totals : ledger.totals)
        if (totals.table.sheet == table.sheet)
            return totals.columns;
    return {};
}

// A text the template itself puts below a table: the totals row and the signature lines.
bool isTemplateLine(const QString& text) {
    // The signature lines are recognised by their full-width colon; an ASCII colon doesn't count.
    return text == QStringLiteral("合计") || text.contains(u'：');
}

// Being a set, it holds a repeated name once; duplicates are the business of validNames.
std::set<QString> namesOf(CheckContext& context, const ShareholderTable& table) {
    std::set<QString> names;
    for (int row : context.shareholderRows(table))
        names.insert(context.name(table, row));
    return names;
}

} // namespace

// Walks the window once, reporting error values and nameless amounts on the way and collecting
// rows by name and gaps. Duplicates and gaps are reported after the walk, so they follow the other
// findings of the table.
void validNames(CheckContext& context) {
    for (const ShareholderTable& table : context.ledger().shareholders) {
        if (!table.typedNames)
            continue;
        const std::vector<int> columns = amountColumns(context.ledger(), table);
        std::map<QString, std::vector<int>> rowsByName;
        // 0 means no name has been met yet, so blank rows above the first name are no gap.
        int lastNamed = 0;
        std::vector<int> gaps;
        for (int row = table.firstRow; row <= table.lastRow; ++row) {
            const auto value = context.cells().value(table.sheet, row, 1);
            // Stops the walk, but what was collected up to here is still reported below.
            if (!value)
                break;
            if (value->isError()) {
                context.error(table.sheet, cellName(row, 1),
                              QStringLiteral("%1!A%2 的股东名称为错误值 %3，该股东将不会写入报告")
                                  .arg(table.sheet)
                                  .arg(row)
                                  .arg(value->text));
                // A row with an error value counts as occupied; otherwise the next name would be
                // taken to follow a gap.
                lastNamed = row;
                continue;
            }
            const QString name = shownText(*value).trimmed();
            if (!name.isEmpty()) {
                rowsByName[name].push_back(row);
                // With names in rows 5, 6 and 9, row 9 is 3 past row 6, and row 7 is recorded. A
                // run of blank rows thus gives one reminder at its first row, and blank rows after
                // the last name give none.
                if (lastNamed && row - lastNamed > 1)
                    gaps.push_back(lastNamed + 1);
                lastNamed = row;
                continue;
            }
            for (int column : columns) {
                const auto amount = context.amount(table, row, column);
                if (amount && *amount != 0.0) {
                    context.error(table.sheet, cellName(row, 1),
                                  QStringLiteral("%1第%2行填有金额（%3 %4 元）但没有股东名称，该行不会写入报告")
                                      .arg(table.sheet)
                                      .arg(row)
                                      .arg(cellName(row, column), yuanText(*amount)));
                    // One finding a row is enough: the first amount other than 0 is named.
                    break;
                }
            }
        }
        for (const auto& [name, rows] : rowsByName) {
            // Names are compared after trimming, so entries that differ only in outer spaces are
            // duplicates. The finding points to the first row and lists them all.
            if (rows.size() < 2)
                continue;
            QStringList places;
            for (int row : rows)
                places << QStringLiteral("第%1行").arg(row);
            context.error(table.sheet, cellName(rows.front(), 1),
                          QStringLiteral("%1中股东名称“%2”重复出现（%3）")
                              .arg(table.sheet, name, places.join(QStringLiteral("、"))));
        }
        for (int row : gaps) {
            context.reminder(
                table.sheet, cellName(row, 1),
                QStringLiteral("%1第%2行为空行：报告中空行前后的股东名单将直接连在一起").arg(table.sheet).arg(row));
        }
    }
}

// Two separate findings can arise for a table: names typed below its rows, and more shareholders
// inside them than the list window allows.
void listWindow(CheckContext& context) {
    const int window = context.type().listWindow;
    for (const ShareholderTable& table : context.ledger().shareholders) {
        if (!table.typedNames)
            continue;
        const int last = table.lastRow + kRowsBelowLooked;
        // Comes before the loop, which reads up to the same last row one cell at a time.
        context.cells().prefetch(table.sheet, 1, last);
        int inside = int(context.shareholderRows(table).size());
        int beyond = 0;
        int firstBeyond = 0;
        int lastBeyond = 0;
        for (int row = table.lastRow + 1; row <= last; ++row) {
            const auto value = context.cells().value(table.sheet, row, 1);
            if (!value)
                break;
            const QString text = shownText(*value).trimmed();
            if (text.isEmpty() || isTemplateLine(text))
                continue;
            ++beyond;
            // Keeps the first row found, 0 standing for none yet, while the last row moves on.
            // Names in rows 60 and 63 give the range A60:A63 and a count of 2.
            firstBeyond = firstBeyond ? firstBeyond : row;
            lastBeyond = row;
        }
        if (beyond > 0) {
            context.error(table.sheet, cellName(firstBeyond, 1) + u':' + cellName(lastBeyond, 1),
                          QStringLiteral("%1第%2至%3行另有 %4 名股东，在表格的股东行（第%5至%6行）之外，不会写入报告；"
                                         "报告名单最多可容纳 %7 名股东")
                              .arg(table.sheet)
                              .arg(firstBeyond)
                              .arg(lastBeyond)
                              .arg(beyond)
                              .arg(table.firstRow)
                              .arg(table.lastRow)
                              .arg(window));
        }
        if (inside > window) {
            context.error(
                table.sheet, cellName(table.firstRow, 1) + u':' + cellName(table.lastRow, 1),
                QStringLiteral("%1有 %2 名股东，超过报告名单可容纳的 %3 名").arg(table.sheet).arg(inside).arg(window));
        }
    }
}

// Each link names a partial table and the table that must contain all its shareholders. The check
// runs one way: names found only in the larger table are fine.
void linkedNames(CheckContext& context) {
    for (const auto& [part, whole] : context.ledger().nameLinks) {
        const std::set<QString> known = namesOf(context, whole);
        // An empty larger table would make every name of the part a finding, so nothing is
        // compared.
        if (known.empty())
            continue;
        for (int row : context.shareholderRows(part)) {
            const QString name = context.name(part, row);
            if (name.isEmpty() || known.count(name))
                continue;
            context.error(part.sheet, cellName(row, 1),
                          QStringLiteral("%1的股东“%2”不在%3中：其出资不会计入变更后的出资额")
                              .arg(part.sheet, name, whole.sheet));
        }
    }
}

} // namespace quvena::checks::rules
