/*
 * Copies the shareholder rows and the totals row of a sheet into a bookmarked Word table. The
 * table is grown first, because the positions of both written blocks depend on it; if that fails,
 * nothing is written.
 */
#include "reports/DetailTableStep.h"

#include "office/CellValue.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "reports/CellReader.h"
#include "reports/ReportDescription.h"

#include <algorithm>
#include <vector>

namespace quvena::reports {
namespace {

QStringList blockRow(CellReader& cells, const QString& sheet, const DetailTable& table, int row) {
    QStringList texts;
    for (int column = 1; column <= table.columns; ++column)
        texts << office::valueOr([&] { return office::toText(cells.read(sheet, row, column)); }, QString());
    return texts;
}

} // namespace

void fillDetailTable(office::Environment& env, const QString& textSheet, const DetailTable& table) {
    CellReader cells(env.excel, table.firstRow, table.totalsRow);
    cells.prefetch(textSheet, {1, table.columns});
    std::vector<QStringList> shareholders;
    for (int row = table.firstRow; row <= table.lastRow; ++row) {
        QStringList texts = blockRow(cells, textSheet, table, row);
        // The first cell alone decides; one that cannot be read gives an empty text, so its row is
        // dropped.
        if (!texts.front().isEmpty() && texts.front() != QStringLiteral("0"))
            shareholders.push_back(std::move(texts));
    }
    const int firstBodyRow = table.headingRows + 1;
    // The template holds one shareholder row; with none the row stays empty.
    const int added = shareholders.empty() ? 0 : int(shareholders.size()) - 1;
    // Runs even when added is 0: the call still looks up the table and the row, and a failure
    // there ends the step.
    const bool grown =
        office::skipOnFailure([&] { env.word.app().insertTableRows(table.bookmark, firstBodyRow, added); });
    if (!grown)
        return;
    if (!shareholders.empty())
        office::skipOnFailure([&] { env.word.app().setTableTexts(table.bookmark, firstBodyRow, 1, shareholders); });
    // With two heading rows and three shareholders, the body fills rows 3 to 5 and the totals go
    // to row 6; without shareholders, to row 4.
    const int totalsRow = firstBodyRow + std::max(int(shareholders.size()), 1);
    office::skipOnFailure([&] {
        env.word.app().setTableTexts(table.bookmark, totalsRow, 1,
                                     {blockRow(cells, textSheet, table, table.totalsRow)});
    });
}

} // namespace quvena::reports
