#pragma once

#include <memory>

namespace quvena::office {

class OfficeBackend;
class Spreadsheet;
struct Settings;

// The program-wide reference to the spreadsheet application. Empty at start; any use while it
// is empty first starts a new, invisible application and keeps it.
class SpreadsheetSession {
public:
    explicit SpreadsheetSession(OfficeBackend& backend);

    // AttachExcel: connects to the running application. Success replaces the reference,
    // failure leaves it as it was. Returns whether an application was found.
    bool attach();
    // The application; starts a new one when the reference is empty. Throws OfficeError when
    // none can be started.
    Spreadsheet& app();
    bool isEmpty() const { return !m_app; }
    void release() { m_app.reset(); }
    // Shares the current reference (a dialog's own reference is filled from it). May be empty.
    std::shared_ptr<Spreadsheet> shared() const { return m_app; }
    OfficeBackend& backend() const { return m_backend; }

    // CheckProjectWorkbook: whether A1 of the sheet slzz of the active workbook holds the
    // marker text. A missing sheet or workbook, or a failing office, counts as false.
    bool checkProjectWorkbook(const Settings& settings);
    // ProtectActiveSheet: protects the active sheet with the password (drawing objects,
    // contents and scenarios protected, cell formatting allowed). Throws on failure.
    void protectActiveSheet(const Settings& settings);

private:
    OfficeBackend& m_backend;
    std::shared_ptr<Spreadsheet> m_app;
};

} // namespace quvena::office
