#include "reports/ReportExtraSteps.h"

#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "reports/CellReader.h"
#include "reports/FigureFormat.h"
#include "types/VerificationType.h"

namespace quvena::reports {

const QString kReserveFigureTable = QStringLiteral("zzb");

void closeVerificationTypeDialog(office::Environment& env) {
    env.dialogs.close(office::DialogId::VerificationType);
}

void fillReserveConversionTable(office::Environment& env) {
    // The figures lie on the type's second data sheet, 资本、盈余、未分配利润增资 (主参表).
    const QString figures = types::verificationType(types::VerificationTypeId::ReserveIncrease).dataSheets.value(1);
    office::skipOnFailure([&] { env.word.app().goToBookmark(QStringLiteral("index_1")); });
    // Table row n takes sheet row n + 6, table column c sheet column c + 15 (Q to T). The table is
    // the one that holds the bookmark zzb: attachment 1's detail table comes first in the document.
    CellReader cells(env.excel, 8, 12);
    for (int column = 2; column <= 5; ++column) {
        for (int row = 2; row <= 6; ++row) {
            office::skipOnFailure([&] {
                const QString text = formatFigure(cells.read(figures, row + 6, column + 15));
                env.word.app().setTableTexts(kReserveFigureTable, row, column, {{text}});
            });
        }
    }
}

} // namespace quvena::reports
