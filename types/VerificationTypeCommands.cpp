#include "types/VerificationTypeCommands.h"

#include "office/OfficeBackend.h"
#include "office/SpreadsheetSession.h"
#include "office/UndoStep.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "ports/UserMessages.h"
#include "types/TypeLayout.h"

namespace quvena::types {

QString foreignWorkbookMessage() {
    return QStringLiteral("非标准验资项目表格！请打开或者新建标准验资项目表。");
}

void ShowVerificationTypeDialog(office::Environment& env) {
    env.dialogs.show(office::DialogId::VerificationType);
}

void ApplyVerificationType(office::Environment& env, const QString& comboText) {
    const office::WorkbookBinding binding(env.excel);
    const office::UndoStep undoStep(env.excel, kTypeUndoTitle);
    // A check that cannot be made (no office, no workbook) counts as a foreign workbook.
    if (!env.excel.checkProjectWorkbook(env.settings)) {
        env.dialogs.close(office::DialogId::VerificationType);
        // An office lost at the look says nothing of the workbook; the command ends as its loss.
        if (env.excel.backend().officeLossSoFar() == office::OfficeLoss::None)
            env.messages.inform(foreignWorkbookMessage());
        return;
    }
    LayOutWorkbookForType(env, comboText);
    env.dialogs.close(office::DialogId::VerificationType);
}

} // namespace quvena::types
