/*
 * Checks the finished document for what it lacks and returns the findings. The document text is
 * read once; placeholdersLeft searches it for bracketed markers and explains them with the unread
 * rows that the replacement pass collected. For a typed report with lists and a formula writer,
 * shareholdersLeftOut then compares the name column of the writer's key sheet with the text, from
 * which withoutDetailTable has first cut the attachment's rows. Findings go into one shared list
 * in that order, and a failed office read shortens the checks instead of throwing.
 */
#include "reports/ReportOmissions.h"

#include "formulas/FormulaWriterDescription.h"
#include "office/CellValue.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "reports/ReportDescription.h"
#include "types/VerificationType.h"

#include <QRegularExpression>

#include <map>
#include <optional>

namespace quvena::reports {
namespace {

// How far below the shareholder rows names typed beyond them are looked for.
constexpr int kRowsBelowLooked = 1000;

// Builds the letters from the last to the first, counting from 1 because column letters have no
// zero: column 28 gives B, then rest becomes 1 and gives A, so row 5 reads AB5.
QString cellName(int row, int column) {
    QString letters;
    for (int rest = column; rest > 0; rest = (rest - 1) / 26)
        letters.prepend(QChar(u'A' + (rest - 1) % 26));
    return letters + QString::number(row);
}

// A text the template itself puts below a table: the totals row and the signature lines.
bool isTemplateLine(const QString& text) {
    return text == QStringLiteral("合计") || text.contains(u'：');
}

QString nameText(const office::CellValue& value) {
    return office::valueOr([&] { return office::toText(value); }, QString()).trimmed();
}

void placeholdersLeft(const QString& text, const std::vector<UnreadPlaceholder>& unread, office::Findings& found) {
    // Inner brackets and line breaks are excluded, so a match stays within one line and one pair
    // of brackets.
    static const QRegularExpression placeholder(QStringLiteral("【[^【】\\n]{1,40}】"));
    std::map<QString, int> counts;
    std::vector<QString> order;
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        // The map sorts by text, so order keeps the sequence of first appearance; a marker found
        // three times gives one finding with the count 3.
        if (counts[match.captured(0)]++ == 0)
            order.push_back(match.captured(0));
    }
    for (const QString& left : order) {
        office::Finding finding{office::Severity::Error,
                                QStringLiteral("report.placeholder-left"),
                                {},
                                {},
                                QStringLiteral("报告中的占位符“%1”（%2处）未替换").arg(left).arg(counts[left])};
        // Several unread rows can share a placeholder: the message gathers each of them, while
        // sheet and cells keep the last.
        for (const UnreadPlaceholder& row : unread) {
            if (row.placeholder != left)
                continue;
            finding.sheet = row.sheet;
            finding.cells = cellName(row.row, row.valueColumn);
            finding.message += QStringLiteral("：%1!%2 %3").arg(row.sheet, finding.cells, row.reason);
        }
        found.push_back(finding);
    }
    // Rows whose placeholder could not even be read leave a placeholder the text alone names.
    for (const UnreadPlaceholder& row : unread) {
        if (!row.placeholder.isEmpty())
            continue;
        found.push_back(
            {office::Severity::Error, QStringLiteral("report.placeholder-left"), row.sheet,
             cellName(row.row, row.valueColumn + 1),
             QStringLiteral("%1第%2行的占位符无法读取（%3），未替换").arg(row.sheet).arg(row.row).arg(row.reason)});
        break; // one line for a whole text sheet that cannot be read
    }
}

void shareholdersLeftOut(office::Environment& env, const QString& sheet, int first, int last, int window,
                         const QString& text, office::Findings& found) {
    std::vector<office::CellValue> names;
    try {
        // Column 1 is read in one call past the last shareholder row, so index 0 is row first and
        // the rows after last serve the check for names outside the list.
        names = env.excel.app().columnValues(sheet, 1, first, last + kRowsBelowLooked);
    } catch (const office::OfficeError&) {
        return;
    }
    int beyond = 0;
    int firstBeyond = 0;
    int lastBeyond = 0;
    for (std::size_t index = 0; index < names.size(); ++index) {
        const int row = first + int(index);
        const office::CellValue& value = names[index];
        if (row > last) {
            const QString name = nameText(value);
            if (name.isEmpty() || isTemplateLine(name))
                continue;
            ++beyond;
            firstBeyond = firstBeyond ? firstBeyond : row;
            lastBeyond = row;
            continue;
        }
        // Tested before the text, since nameText would turn the error into an empty name and the
        // row would be passed over as unused.
        if (value.isError()) {
            found.push_back(
                {office::Severity::Error, QStringLiteral("report.shareholder-left-out"), sheet, cellName(row, 1),
                 QStringLiteral("%1!A%2 的股东名称为错误值 %3，该股东未写入报告").arg(sheet).arg(row).arg(value.text)});
            continue;
        }
        const QString name = nameText(value);
        if (name.isEmpty() || text.contains(name))
            continue;
        found.push_back({office::Severity::Error, QStringLiteral("report.shareholder-left-out"), sheet,
                         cellName(row, 1),
                         QStringLiteral("股东“%1”（%2!A%3）未写入报告：文字表中该行的名单和语句无法生成或读取")
                             .arg(name, sheet)
                             .arg(row)});
    }
    // One finding covers the whole stretch: with last at 60 and names in rows 61 and 63, the count
    // is 2 and the cells read A61:A63.
    if (beyond > 0) {
        found.push_back({office::Severity::Error, QStringLiteral("report.beyond-list-window"), sheet,
                         cellName(firstBeyond, 1) + u':' + cellName(lastBeyond, 1),
                         QStringLiteral("%1第%2至%3行的 %4 名股东在股东行（第%5至%6行）之外，未写入报告；报告名单最多"
                                        "可容纳 %7 名股东")
                             .arg(sheet)
                             .arg(firstBeyond)
                             .arg(lastBeyond)
                             .arg(beyond)
                             .arg(first)
                             .arg(last)
                             .arg(window)});
    }
}

// Attachment 1's detail table names every shareholder whatever the lists hold, so a name is
// looked for in the rest of the document: the table's cells stand in the text one per line.
QString withoutDetailTable(office::Environment& env, const ReportDescription& report, const QString& text) {
    if (!report.detailTable)
        return text;
    const auto rows = office::valueOr(
        [&] {
            // Table rows count from 1, so two heading rows make the reading start at row 3.
            return env.word.app().tableTextsFrom(report.detailTable->bookmark, report.detailTable->headingRows + 1);
        },
        std::vector<QStringList>());
    // The shareholder rows and the totals, below the heading rows (whose merged cells may read
    // in another order than the text has them).
    QStringList cells;
    for (const QStringList& row : rows)
        cells << row;
    if (cells.isEmpty())
        return text;
    QString rest = text;
    const QString table = cells.join(u'\n');
    const qsizetype at = rest.indexOf(table);
    // Without an exact match the text is left whole, and names that stand only in the table then
    // count as present.
    if (at >= 0)
        rest.remove(at, table.size());
    return rest;
}

} // namespace

office::Findings findOmissions(office::Environment& env, const ReportDescription& report,
                               const std::vector<UnreadPlaceholder>& unread) {
    office::Findings found;
    // The optional keeps a failed read apart from a document whose text is empty; only the first
    // ends the check here.
    const std::optional<QString> text = office::valueOr(
        [&] { return std::optional<QString>(env.word.app().documentText()); }, std::optional<QString>());
    if (!text)
        return found;
    placeholdersLeft(*text, unread, found);
    const formulas::FormulaWriterDescription* writer = formulaWriter(report);
    // The type supplies the row range and the window, and the lists are where names are expected,
    // so without either the name check is skipped.
    if (writer && report.type && report.lists) {
        const types::VerificationType& type = types::verificationType(*report.type);
        shareholdersLeftOut(env, formulas::keySheet(*writer), type.firstShareholderRow, type.lastShareholderRow,
                            type.listWindow, withoutDetailTable(env, report, *text), found);
    }
    return found;
}

} // namespace quvena::reports
