// The active cell: the cell cursor of the view. LibreOffice's API offers the selection only,
// whose top-left corner is not the cursor when the user dragged upwards or to the left (a drag
// from C9 up to C2 selects C2:C9 with the cursor still in C9). The view reports its cursor in
// the view data it keeps for a document's settings: "zoom;active sheet;tw:width;" followed by
// one "column/row/..." entry per sheet ("+" instead of "/" past the old row limit).
#include "office/uno/UnoSpreadsheet.h"

#include "office/Address.h"
#include "office/uno/UnoDocuments.h"
#include "office/uno/UnoStrings.h"

#include <QRegularExpression>
#include <QStringList>

#include <com/sun/star/frame/DispatchHelper.hpp>
#include <com/sun/star/frame/XController.hpp>
#include <com/sun/star/frame/XDispatchProvider.hpp>
#include <com/sun/star/frame/XFrame.hpp>

#include <optional>

using namespace css;

namespace quvena::office::lo {
namespace {

// (column, row) of the active sheet's cursor, 0-based, from a Calc view's view data.
std::optional<std::pair<int, int>> cursorFromViewData(const QString& data) {
    const QStringList fields = data.split(u';');
    if (fields.size() < 3)
        return std::nullopt;
    bool ok = false;
    const int activeSheet = fields[1].toInt(&ok);
    if (!ok || activeSheet < 0)
        return std::nullopt;
    int firstSheetField = 2;
    while (firstSheetField < fields.size() && fields[firstSheetField].contains(u':'))
        ++firstSheetField; // tagged fields ("tw:270") come before the sheets
    const int field = firstSheetField + activeSheet;
    if (field >= fields.size())
        return std::nullopt;
    static const QRegularExpression separator(QStringLiteral("[/+]"));
    const QStringList parts = fields[field].split(separator);
    if (parts.size() < 2)
        return std::nullopt;
    bool columnOk = false;
    bool rowOk = false;
    const int column = parts[0].toInt(&columnOk);
    const int row = parts[1].toInt(&rowOk);
    if (!columnOk || !rowOk || column < 0 || row < 0)
        return std::nullopt;
    return std::make_pair(column, row);
}

} // namespace

std::pair<int, int> UnoSpreadsheet::cursorCell() {
    const uno::Reference<frame::XController> xController(activeView(), uno::UNO_QUERY_THROW);
    rtl::OUString data;
    xController->getViewData() >>= data;
    const auto cursor = cursorFromViewData(toQString(data));
    if (!cursor)
        throw OfficeError(QStringLiteral("the view does not tell its cell cursor: %1").arg(toQString(data)));
    return *cursor;
}

int UnoSpreadsheet::activeCellRow() {
    return run([&] { return cursorCell().second + 1; });
}

int UnoSpreadsheet::activeCellColumn() {
    return run([&] { return cursorCell().first + 1; });
}

// The cursor goes to the first cell, then the selection is stretched to the second the way
// Shift with the arrow keys stretches it, which leaves the cursor where it started.
void UnoSpreadsheet::dragSelection(const QString& fromCell, const QString& toCell) {
    run([&] {
        const auto from = parseCellAddress(fromCell);
        const auto to = parseCellAddress(toCell);
        if (!from || !to)
            throw OfficeError(QStringLiteral("not a cell address: %1 or %2").arg(fromCell, toCell));
        const uno::Reference<frame::XController> xController(activeView(), uno::UNO_QUERY_THROW);
        const uno::Reference<frame::XDispatchProvider> xFrame(xController->getFrame(), uno::UNO_QUERY_THROW);
        const auto xHelper = frame::DispatchHelper::create(m_connection->context());
        const auto dispatch = [&](const char* command, const uno::Sequence<beans::PropertyValue>& arguments) {
            xHelper->executeDispatch(xFrame, toOUString(QString::fromLatin1(command)), "", 0, arguments);
        };
        dispatch(".uno:GoToCell", properties({property("ToPoint", uno::Any(toOUString(fromCell)))}));
        const auto stretch = [&](int by, const char* forward, const char* backward) {
            if (by != 0)
                dispatch(by > 0 ? forward : backward, properties({property("By", uno::Any(sal_Int16(std::abs(by))))}));
        };
        stretch(to->row - from->row, ".uno:GoDownSel", ".uno:GoUpSel");
        stretch(to->column - from->column, ".uno:GoRightSel", ".uno:GoLeftSel");
        if (cursorCell() != std::make_pair(from->column - 1, from->row - 1))
            throw OfficeError(QStringLiteral("the selection %1 to %2 cannot be made").arg(fromCell, toCell));
    });
}

} // namespace quvena::office::lo
