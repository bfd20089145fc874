// The tables of the report document that the report fills by a bookmark standing in them.
#include "office/uno/UnoWordProcessor.h"

#include "office/uno/UnoStrings.h"

#include <QRegularExpression>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/lang/DisposedException.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XText.hpp>
#include <com/sun/star/text/XTextTable.hpp>

#include <iterator>
#include <map>
#include <optional>

using namespace css;

namespace quvena::office::lo {

// A bookmark keeps its place in a table cell through the Word formats, where tables have no
// names; the cursor at its anchor knows the table it stands in.
uno::Reference<uno::XInterface> UnoWordProcessor::tableAtBookmark(const QString& bookmark) {
    const bool locked = m_xLocked.is() && m_xLocked == m_xDocument;
    if (locked) {
        const auto known = m_lockedTables.find(bookmark);
        if (known != m_lockedTables.end())
            return known->second;
    }
    const auto xAnchor = findBookmark(bookmark)->getAnchor();
    const uno::Reference<beans::XPropertySet> xCursor(xAnchor->getText()->createTextCursorByRange(xAnchor),
                                                      uno::UNO_QUERY_THROW);
    uno::Reference<text::XTextTable> xTable;
    xCursor->getPropertyValue("TextTable") >>= xTable;
    if (!xTable.is())
        throw OfficeError(QStringLiteral("bookmark %1 stands outside a table").arg(bookmark));
    if (locked)
        m_lockedTables.emplace(bookmark, xTable);
    return xTable;
}

void UnoWordProcessor::insertTableRows(const QString& bookmark, int row, int count) {
    run([&] {
        const uno::Reference<text::XTextTable> xTable(tableAtBookmark(bookmark), uno::UNO_QUERY_THROW);
        const auto xRows = xTable->getRows();
        if (row < 1 || row > xRows->getCount())
            throw OfficeError(QStringLiteral("no table row %1").arg(row));
        if (count > 0)
            xRows->insertByIndex(row, count);
    });
}

// One call for the whole block, so the office lays the table out once.
void UnoWordProcessor::setTableTexts(const QString& bookmark, int row, int column,
                                     const std::vector<QStringList>& texts) {
    run([&] {
        if (texts.empty())
            return;
        const qsizetype width = texts.front().size();
        uno::Sequence<uno::Sequence<uno::Any>> data(static_cast<sal_Int32>(texts.size()));
        auto* rows = data.getArray();
        for (size_t index = 0; index < texts.size(); ++index) {
            if (texts[index].size() != width)
                throw OfficeError(QStringLiteral("the rows of a table block differ in length"));
            uno::Sequence<uno::Any> cells(static_cast<sal_Int32>(width));
            auto* each = cells.getArray();
            for (qsizetype cell = 0; cell < width; ++cell)
                each[cell] <<= toOUString(texts[index][cell]);
            rows[index] = cells;
        }
        if (row < 1 || column < 1 || width == 0)
            throw OfficeError(QStringLiteral("no table cell at row %1, column %2").arg(row).arg(column));
        const uno::Reference<table::XCellRange> xTable(tableAtBookmark(bookmark), uno::UNO_QUERY_THROW);
        const auto xBlock = xTable->getCellRangeByPosition(column - 1, row - 1, column - 1 + sal_Int32(width) - 1,
                                                           row - 1 + sal_Int32(texts.size()) - 1);
        uno::Reference<sheet::XCellRangeData>(xBlock, uno::UNO_QUERY_THROW)->setDataArray(data);
    });
}

namespace {

// One row of a table as the table names its cells: the column letters and the cell names.
struct NamedRow {
    QStringList letters;
    std::vector<rtl::OUString> names;
};

// Writer names the columns A..Z, then a..z, then two letters; a row without merged cells names
// them from the first on, with none left out.
QString columnName(int column) {
    static const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QString name;
    for (++column; column > 0; column = (column - 1) / 52)
        name.prepend(letters[(column - 1) % 52]);
    return name;
}

bool namesEveryColumn(const NamedRow& row) {
    for (qsizetype column = 0; column < row.letters.size(); ++column)
        if (row.letters[column] != columnName(int(column)))
            return false;
    return true;
}

// The texts of rows [first, last] (table row numbers) in one call, when every one of them names
// the same columns from the first on and every cell reads as a text (a cell with a number
// value reads as that number); nullopt otherwise, also when the office refuses the block.
std::optional<std::vector<QStringList>> blockTexts(const uno::Reference<text::XTextTable>& xTable,
                                                   const std::map<int, NamedRow>& rows, int first, int last) {
    const NamedRow& top = rows.at(first);
    const QString range = QStringLiteral("A%1:%2%3").arg(first).arg(top.letters.back()).arg(last);
    uno::Sequence<uno::Sequence<uno::Any>> data;
    try {
        const auto xBlock =
            uno::Reference<table::XCellRange>(xTable, uno::UNO_QUERY_THROW)->getCellRangeByName(toOUString(range));
        data = uno::Reference<sheet::XCellRangeData>(xBlock, uno::UNO_QUERY_THROW)->getDataArray();
    } catch (const lang::DisposedException&) {
        throw;
    } catch (const uno::Exception&) {
        return std::nullopt;
    }
    if (data.getLength() != last - first + 1)
        return std::nullopt;
    std::vector<QStringList> texts;
    for (const uno::Sequence<uno::Any>& cells : data) {
        if (cells.getLength() != top.letters.size())
            return std::nullopt;
        QStringList row;
        for (const uno::Any& cell : cells) {
            rtl::OUString text;
            if (!(cell >>= text))
                return std::nullopt;
            row << toQString(text);
        }
        texts.push_back(row);
    }
    return texts;
}

QStringList rowTexts(const uno::Reference<text::XTextTable>& xTable, const NamedRow& row) {
    QStringList texts;
    for (const rtl::OUString& name : row.names)
        texts << toQString(uno::Reference<text::XText>(xTable->getCellByName(name), uno::UNO_QUERY_THROW)->getString());
    return texts;
}

} // namespace

// Cell names are a column of letters and a row number; rows in number order, cells in the order
// the table names them (left to right). Rows that name the same columns one below the other
// (the body of a table under merged heading cells) are read with one call; the others, and a
// block whose cells do not all read as texts, cell by cell.
std::vector<QStringList> UnoWordProcessor::tableTexts(const QString& bookmark) {
    return tableTextsFrom(bookmark, 1);
}

std::vector<QStringList> UnoWordProcessor::tableTextsFrom(const QString& bookmark, int firstRow) {
    return run([&] {
        const uno::Reference<text::XTextTable> xTable(tableAtBookmark(bookmark), uno::UNO_QUERY_THROW);
        static const QRegularExpression cellName(QStringLiteral("^([A-Za-z]+)(\\d+)$"));
        std::map<int, NamedRow> rows;
        for (const rtl::OUString& name : xTable->getCellNames()) {
            const auto match = cellName.match(toQString(name));
            if (!match.hasMatch())
                continue;
            NamedRow& row = rows[match.captured(2).toInt()];
            row.letters << match.captured(1);
            row.names.push_back(name);
        }
        // The rows above the first wanted one are left unread.
        for (int skipped = 1; skipped < firstRow && !rows.empty(); ++skipped)
            rows.erase(rows.begin());
        std::vector<QStringList> result;
        for (auto at = rows.begin(); at != rows.end();) {
            auto end = std::next(at);
            if (namesEveryColumn(at->second))
                while (end != rows.end() && end->first == std::prev(end)->first + 1 &&
                       end->second.letters == at->second.letters)
                    ++end;
            const int last = std::prev(end)->first;
            std::optional<std::vector<QStringList>> block;
            if (last > at->first)
                block = blockTexts(xTable, rows, at->first, last);
            if (block) {
                result.insert(result.end(), block->begin(), block->end());
            } else {
                for (auto row = at; row != end; ++row)
                    result.push_back(rowTexts(xTable, row->second));
            }
            at = end;
        }
        return result;
    });
}

} // namespace quvena::office::lo
