/*
 * Keeps one shared spreadsheet application and ties it to one workbook while a command runs.
 * WorkbookBinding raises m_commandDepth on construction and lowers it on destruction, and only the
 * outermost pair binds and releases. An application that arrives in mid-command, through attach()
 * or app(), is bound on the spot.
 */
#include "office/SpreadsheetSession.h"

#include "office/OfficeBackend.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"

namespace quvena::office {

SpreadsheetSession::SpreadsheetSession(OfficeBackend& backend) : m_backend(backend) {}

bool SpreadsheetSession::attach() {
    // Swapping the reference here would lose the bound workbook; an empty one may still be filled.
    if (m_commandDepth > 0 && m_app)
        return true;
    return replaceByRunning();
}

bool SpreadsheetSession::replaceByRunning() {
    try {
        if (auto running = m_backend.attachSpreadsheet()) {
            m_app = std::move(running);
            if (m_commandDepth > 0)
                bindApp();
            return true;
        }
    } catch (const OfficeError&) {
    }
    return false;
}

Spreadsheet& SpreadsheetSession::app() {
    if (!m_app) {
        m_app = m_backend.startSpreadsheet();
        if (m_app && m_commandDepth > 0)
            bindApp();
    }
    if (!m_app)
        throw OfficeError(QStringLiteral("no spreadsheet application could be started"));
    return *m_app;
}

void SpreadsheetSession::beginCommand() {
    // The depth rises before replaceByRunning() reads it, so an application attached there is
    // bound; a nested command (1 to 2) returns at once.
    if (m_commandDepth++ > 0)
        return;
    // With nothing running to attach to, the application already held is bound; with none held,
    // app() binds the one it starts later.
    if (!replaceByRunning() && m_app)
        bindApp();
}

// A binding that fails (an office that does not answer) holds no workbook: the command's
// steps then fail rather than go to whatever workbook comes to the front later.
void SpreadsheetSession::bindApp() {
    try {
        m_app->bindWorkbook();
    } catch (const OfficeError&) {
    }
}

void SpreadsheetSession::endCommand() {
    if (--m_commandDepth > 0)
        return;
    if (m_app)
        m_app->releaseWorkbook();
}

WorkbookBinding::WorkbookBinding(SpreadsheetSession& session) : m_session(session) {
    m_session.beginCommand();
}

WorkbookBinding::~WorkbookBinding() {
    m_session.endCommand();
}

bool SpreadsheetSession::checkProjectWorkbook(const Settings& settings) {
    // A marker that cannot be read marks no project workbook.
    try {
        // app() starts an application when none is held, so even this check can launch one.
        const CellValue marker = app().cellValue(QStringLiteral("slzz"), QStringLiteral("a1"));
        return marker.kind == CellValue::Kind::Text && marker.text == settings.projectMarkerText;
    } catch (const OfficeError&) {
        return false;
    }
}

void SpreadsheetSession::protectActiveSheet(const Settings& settings) {
    Spreadsheet& spreadsheet = app();
    spreadsheet.protectSheet(spreadsheet.activeSheetName(), settings.protectionPassword);
}

} // namespace quvena::office
