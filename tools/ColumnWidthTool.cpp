/*
 * Changes the width of the selected columns on a protected sheet of a project workbook. Both width
 * actions attach to a running office, check the marker, open one undo step and then unprotect,
 * change and protect again. Calls to the office may fail by exception, so they are wrapped in
 * helpers that turn a failure into a skipped step or a fallback value.
 */
#include "tools/ColumnWidthTool.h"

#include "office/CellValue.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/UndoStep.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "ports/UserMessages.h"

namespace quvena::tools {

using office::skipOnFailure;

namespace {
// The undo step of a width change, named after the dialog.
const QString kColumnWidthUndoTitle = QStringLiteral("调整列宽");
} // namespace

// When no office is found or attaching fails, the reference held so far is kept.
void ColumnWidthTool::attach() {
    skipOnFailure([&] {
        if (auto running = m_env.excel.backend().attachSpreadsheet())
            m_app = std::move(running);
    });
}

office::Spreadsheet& ColumnWidthTool::app() {
    if (!m_app)
        m_app = m_env.excel.backend().startSpreadsheet();
    if (!m_app)
        throw office::OfficeError(QStringLiteral("no spreadsheet application could be started"));
    return *m_app;
}

// The width buttons work on whatever workbook is active when they are clicked, so they check
// the marker again: protecting a foreign workbook's sheet with our password would lock the
// user out of it.
bool ColumnWidthTool::isProjectWorkbook() {
    // A failed read, such as a missing sheet or no office, counts as foreign.
    return office::valueOr(
        [&] {
            const office::CellValue marker = app().cellValue(QStringLiteral("slzz"), QStringLiteral("a1"));
            return marker.kind == office::CellValue::Kind::Text && marker.text == m_env.settings.projectMarkerText;
        },
        false);
}

void ColumnWidthTool::protectActiveSheet() {
    office::Spreadsheet& spreadsheet = app();
    spreadsheet.protectSheet(spreadsheet.activeSheetName(), m_env.settings.protectionPassword);
}

QString ColumnWidthTool::currentWidthText() {
    attach();
    return office::valueOr([&] { return office::generalNumberText(app().activeCellColumnWidth()); }, QString());
}

ColumnWidthTool::Outcome ColumnWidthTool::applyWidth(const QString& widthText) {
    attach();
    if (!isProjectWorkbook())
        return Outcome::NotProjectWorkbook;
    // Comes after the marker check, which fills m_app through app() and keeps foreign workbooks
    // free of undo steps.
    const office::UndoStep undoStep(m_app, kColumnWidthUndoTitle);
    const bool done = skipOnFailure([&] {
        office::Spreadsheet& spreadsheet = app();
        spreadsheet.unprotectSheet(spreadsheet.activeSheetName(), m_env.settings.protectionPassword);
        spreadsheet.setSelectionColumnWidth(widthText);
        protectActiveSheet();
    });
    if (!done) {
        // The failure may have come after the unprotect. Protecting has its own guard, so the
        // message appears even if this fails too.
        skipOnFailure([&] { protectActiveSheet(); });
        m_env.messages.ask(kColumnWidthRangeMessage, QString(), office::MessageIcon::None, office::MessageButtons::Ok);
    }
    return Outcome::Done;
}

ColumnWidthTool::Outcome ColumnWidthTool::fitWidths() {
    attach();
    if (!isProjectWorkbook())
        return Outcome::NotProjectWorkbook;
    const office::UndoStep undoStep(m_app, kColumnWidthUndoTitle);
    // Three separate guards: if the fitting fails, the sheet is still protected afterwards.
    skipOnFailure([&] { app().unprotectSheet(app().activeSheetName(), m_env.settings.protectionPassword); });
    skipOnFailure([&] { app().autoFitSelectionColumns(); });
    skipOnFailure([&] { protectActiveSheet(); });
    return Outcome::Done;
}

} // namespace quvena::tools
