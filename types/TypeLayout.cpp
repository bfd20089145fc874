/*
 * Adapts the workbook to one verification type by filling the type cell and showing or hiding
 * columns of the parameter sheet, between lifting and restoring that sheet's protection. The
 * returned pointer tells only whether the list text named a known type, not whether the office
 * accepted the changes.
 */
#include "types/TypeLayout.h"

#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "ports/UserMessages.h"
#include "types/VerificationType.h"

namespace quvena::types {

QString instalmentIncreaseNotice() {
    return QStringLiteral(
               "本验资类型是作者自定义而追加的，属于前期资本分期投入补足时同时在进行增资。如果您目前属于该类型，"
               "需要注意的是该类型涉及到两个表格，一个是“新增注册资本实收情况表1”，另外一个就是“分期补足后"
               "增加注册资本”，需要将这两个表同时显示出来并录入相应的数据才可以。同时请根据贵所和贵地工商局的"
               "要求进行适时修改。") +
           QStringLiteral("\n\n") + QStringLiteral("点击“确定”后继续。");
}

const VerificationType* LayOutWorkbookForType(office::Environment& env, const QString& listText) {
    using office::skipOnFailure;
    const QString& password = env.settings.protectionPassword;

    skipOnFailure([&] { env.excel.app().unprotectSheet(sheets::parameters, password); });

    const VerificationType* type = findByListText(listText);
    if (type) {
        skipOnFailure([&] { env.excel.app().setCellValue(sheets::archiveParameters, kTypeCell, type->typeCellText); });
        // Columns are shown before others are hidden, so a column named in both sets would end up
        // hidden.
        skipOnFailure([&] { env.excel.app().setColumnsHidden(sheets::parameters, type->shownColumns, false); });
        skipOnFailure([&] { env.excel.app().setColumnsHidden(sheets::parameters, type->hiddenColumns, true); });
        if (type->id == VerificationTypeId::InstalmentIncrease)
            env.messages.inform(instalmentIncreaseNotice());
    }

    // Runs for an unknown text as well, since the protection was lifted before the type was looked
    // up.
    skipOnFailure([&] { env.excel.app().protectSheet(sheets::parameters, password); });
    return type;
}

} // namespace quvena::types
