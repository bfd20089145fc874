#include "office/SpreadsheetSession.h"

#include "office/FailureRules.h"
#include "office/OfficeBackend.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"

namespace quvena::office {

SpreadsheetSession::SpreadsheetSession(OfficeBackend& backend) : m_backend(backend) {}

bool SpreadsheetSession::attach() {
    try {
        if (auto running = m_backend.attachSpreadsheet()) {
            m_app = std::move(running);
            return true;
        }
    } catch (const OfficeError&) {
    }
    return false;
}

Spreadsheet& SpreadsheetSession::app() {
    if (!m_app)
        m_app = m_backend.startSpreadsheet();
    if (!m_app)
        throw OfficeError(QStringLiteral("no spreadsheet application could be started"));
    return *m_app;
}

bool SpreadsheetSession::checkProjectWorkbook(const Settings& settings) {
    return valueOr(
        [&] {
            const CellValue marker = app().cellValue(QStringLiteral("slzz"), QStringLiteral("a1"));
            return marker.kind == CellValue::Kind::Text && marker.text == settings.projectMarkerText;
        },
        false);
}

void SpreadsheetSession::protectActiveSheet(const Settings& settings) {
    Spreadsheet& spreadsheet = app();
    spreadsheet.protectSheet(spreadsheet.activeSheetName(), settings.protectionPassword);
}

} // namespace quvena::office
