/*
 * Carries the tick states between the index sheet and a dialog that holds them as a plain list of
 * booleans. Rows are matched by position alone, so the list given to confirmSheetSelection must
 * keep the order that loadSheetSelection returned. Confirming lifts the protection, updates row by
 * row and then protects again. Each of these steps is guarded separately, so a refused write still
 * leads on to the protection at the end.
 */
#include "tools/SheetSelection.h"

#include "office/Address.h"
#include "office/CellValue.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/UndoStep.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"

namespace quvena::tools {

using office::skipOnFailure;

std::vector<SheetIndexEntry> loadSheetSelection(office::Environment& env) {
    env.excel.attach();
    return office::valueOr(
        [&] {
            office::Spreadsheet& app = env.excel.app();
            selectIndexSheetUnlessActive(app);
            return readSheetIndex(app);
        },
        std::vector<SheetIndexEntry>{});
}

std::vector<bool> invertedByFirstRow(const std::vector<bool>& ticks) {
    if (ticks.empty())
        return {};
    // The first row decides for the whole list: true, false, false becomes three times false, and
    // a second call makes all three true.
    return std::vector<bool>(ticks.size(), !ticks.front());
}

bool confirmSheetSelection(office::Environment& env, const std::vector<bool>& ticks) {
    const office::WorkbookBinding binding(env.excel);
    if (!attachToProjectWorkbook(env))
        return false;
    // Created only after the workbook check, so a foreign workbook gets no undo step.
    const office::UndoStep undoStep(env.excel, QStringLiteral("选择验资表"));
    office::Spreadsheet& app = env.excel.app();
    const QString& password = env.settings.protectionPassword;

    selectIndexSheetUnlessActive(app);
    skipOnFailure([&] { app.setScreenUpdating(false); });
    // This must follow the selection of the index sheet, because it unprotects whichever sheet is
    // active, while the writes below address kIndexSheet by name.
    skipOnFailure([&] { app.unprotectSheet(app.activeSheetName(), password); });
    // Sheets cannot be shown or hidden while the workbook structure is protected.
    skipOnFailure([&] { app.unprotectWorkbook(password); });

    for (std::size_t i = 0; i < ticks.size(); ++i) {
        // The tick at position 4 belongs to row 7, so it is written to C7 and colours B7.
        const int row = kIndexFirstRow + int(i);
        const QString tickCell = office::cellAddressText(row, kTickColumn);
        const QString nameCell = office::cellAddressText(row, kNameColumn);
        skipOnFailure([&] { app.setCellValue(kIndexSheet, tickCell, ticks[i] ? kTickMark : QString()); });
        skipOnFailure(
            [&] { app.setFontColorIndex(kIndexSheet, nameCell, ticks[i] ? kChosenColorIndex : kOtherColorIndex); });
        // The visibility follows C as it reads now: where the write was refused, the old tick stands.
        const bool chosen =
            office::holdsUnlessFails([&] { return !office::toText(app.cellValue(kIndexSheet, tickCell)).isEmpty(); });
        // The sheet's name is read from column B at this moment; if that fails, only this row's
        // visibility stays as it was.
        skipOnFailure([&] { app.setSheetVisible(office::toText(app.cellValue(kIndexSheet, nameCell)), chosen); });
    }

    skipOnFailure([&] { app.setScreenUpdating(true); });
    skipOnFailure([&] { env.excel.protectActiveSheet(env.settings); });
    skipOnFailure([&] { app.setSelectionUnlockedOnly(app.activeSheetName()); });
    skipOnFailure([&] { app.protectWorkbook(password); });
    return true;
}

void showSpreadsheetApplication(office::Environment& env) {
    skipOnFailure([&] { env.excel.app().setVisible(true); });
}

} // namespace quvena::tools
