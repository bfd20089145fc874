#include "tools/WorkbookTools.h"

#include "tools/SheetIndex.h"

#include "office/Address.h"
#include "office/CellValue.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "ports/UserMessages.h"

#include <optional>

namespace quvena::tools {

using office::skipOnFailure;

namespace {

// One protection wizard: what it asks and what OK and Cancel do to the active workbook.
struct ProtectionWizard {
    QString firstLine;
    QString title;
    void (*protect)(office::Environment&);
    void (*unprotect)(office::Environment&);
};

const ProtectionWizard kSheetWizard{
    QStringLiteral("本操作将对当前评估表进行保护或者取消保护！  "),
    QStringLiteral("工作表保护向导"),
    [](office::Environment& env) { env.excel.protectActiveSheet(env.settings); },
    [](office::Environment& env) {
        office::Spreadsheet& app = env.excel.app();
        app.unprotectSheet(app.activeSheetName(), env.settings.protectionPassword);
    },
};

const ProtectionWizard kWorkbookWizard{
    QStringLiteral("本操作将对本工作簿进行保护或者取消保护！  "),
    QStringLiteral("工作薄保护向导"),
    [](office::Environment& env) { env.excel.app().protectWorkbook(env.settings.protectionPassword); },
    [](office::Environment& env) { env.excel.app().unprotectWorkbook(env.settings.protectionPassword); },
};

// Asks whether to protect (OK) or unprotect (Cancel, or the box closed) and does it; a refused
// protection or unprotection is not reported.
void runProtectionWizard(office::Environment& env, const ProtectionWizard& wizard) {
    if (!attachToProjectWorkbook(env))
        return;
    const QString question =
        QStringList{wizard.firstLine, QStringLiteral("点“确定”进行保护；"), QStringLiteral("点“取消”取消保护。 ")}.join(
            QStringLiteral("\n\n"));
    const office::MessageAnswer answer =
        env.messages.ask(question, wizard.title, office::MessageIcon::Information, office::MessageButtons::OkCancel);
    if (answer == office::MessageAnswer::Ok)
        skipOnFailure([&] { wizard.protect(env); });
    else
        skipOnFailure([&] { wizard.unprotect(env); });
}

constexpr int kQuickJumpFirstRow = 3;
constexpr int kQuickJumpLastRow = 32;

} // namespace

void ShowSheetSelection(office::Environment& env) {
    if (attachToProjectWorkbook(env))
        env.dialogs.show(office::DialogId::SheetSelection);
}

void ShowPrintList(office::Environment& env) {
    // Works with the reference as it is: this command does not attach first.
    if (env.excel.checkProjectWorkbook(env.settings))
        env.dialogs.show(office::DialogId::PrintList);
}

void ProtectSheetWizard(office::Environment& env) {
    runProtectionWizard(env, kSheetWizard);
}

void ProtectWorkbookWizard(office::Environment& env) {
    runProtectionWizard(env, kWorkbookWizard);
}

void ShowColumnWidth(office::Environment& env) {
    if (attachToProjectWorkbook(env))
        env.dialogs.show(office::DialogId::ColumnWidth);
}

// On 参数 jumps to the ticked sheet named in the active cell's row, anywhere else back to 参数;
// the sheet it lands on is protected. Failures are skipped one by one.
void QuickJump(office::Environment& env) {
    if (!attachToProjectWorkbook(env))
        return;
    office::Spreadsheet& app = env.excel.app();

    if (office::holdsUnlessFails([&] { return app.activeSheetName() == kIndexSheet; })) {
        // Without a readable cursor row there is nothing to check the range of and nothing to
        // jump to; the index is only protected again.
        const std::optional<int> row =
            office::valueOr([&] { return std::optional<int>(app.activeCellRow()); }, std::optional<int>());
        if (row && (*row < kQuickJumpFirstRow || *row > kQuickJumpLastRow)) {
            env.messages.ask(QStringLiteral("超出选择范围！请将鼠标定位在行号3至行号") +
                                 QString::number(kQuickJumpLastRow) + QStringLiteral("之间，在使用本功能。"),
                             QStringLiteral("提示"), office::MessageIcon::Exclamation, office::MessageButtons::Ok);
            return;
        }
        if (row && office::holdsUnlessFails(
                       [&] { return office::toText(app.cellValue(kIndexSheet, *row, kTickColumn)) == kTickMark; })) {
            skipOnFailure([&] { app.selectSheet(office::toText(app.cellValue(kIndexSheet, *row, kNameColumn))); });
            skipOnFailure([&] { env.excel.protectActiveSheet(env.settings); });
        }
    } else {
        skipOnFailure([&] { app.selectSheet(kIndexSheet); });
    }
    skipOnFailure([&] { env.excel.protectActiveSheet(env.settings); });
}

} // namespace quvena::tools
