// The tables of the report document that the report fills by a bookmark standing in them.
#include "office/uno/UnoWordProcessor.h"

#include "office/uno/UnoStrings.h"

#include <QRegularExpression>

#include <com/sun/star/beans/XPropertySet.hpp>
#include <com/sun/star/sheet/XCellRangeData.hpp>
#include <com/sun/star/table/XCellRange.hpp>
#include <com/sun/star/table/XTableRows.hpp>
#include <com/sun/star/text/XTextTable.hpp>

#include <map>

using namespace css;

namespace quvena::office::lo {

// A bookmark keeps its place in a table cell through the Word formats, where tables have no
// names; the cursor at its anchor knows the table it stands in.
uno::Reference<uno::XInterface> UnoWordProcessor::tableAtBookmark(const QString& bookmark) {
    const auto xAnchor = findBookmark(bookmark)->getAnchor();
    const uno::Reference<beans::XPropertySet> xCursor(xAnchor->getText()->createTextCursorByRange(xAnchor),
                                                      uno::UNO_QUERY_THROW);
    uno::Reference<text::XTextTable> xTable;
    xCursor->getPropertyValue("TextTable") >>= xTable;
    if (!xTable.is())
        throw OfficeError(QStringLiteral("bookmark %1 stands outside a table").arg(bookmark));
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

std::vector<QStringList> UnoWordProcessor::tableTexts(const QString& bookmark) {
    return run([&] {
        const uno::Reference<text::XTextTable> xTable(tableAtBookmark(bookmark), uno::UNO_QUERY_THROW);
        static const QRegularExpression cellName(QStringLiteral("^([A-Za-z]+)(\\d+)$"));
        // Cell names are a column of letters and a row number; rows in number order, cells in
        // the order the table names them (left to right).
        std::map<int, QStringList> rows;
        for (const rtl::OUString& name : xTable->getCellNames()) {
            const auto match = cellName.match(toQString(name));
            if (!match.hasMatch())
                continue;
            const auto xCell = xTable->getCellByName(name);
            rows[match.captured(2).toInt()]
                << toQString(uno::Reference<text::XText>(xCell, uno::UNO_QUERY_THROW)->getString());
        }
        std::vector<QStringList> result;
        for (auto& [number, cells] : rows)
            result.push_back(cells);
        return result;
    });
}

} // namespace quvena::office::lo
