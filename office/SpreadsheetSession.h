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
    // failure leaves it as it was. Returns whether an application was found. While a command
    // runs (WorkbookBinding) the reference it attached at its start is kept: every step of the
    // command stays on the command's workbook.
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
    friend class WorkbookBinding;
    void beginCommand();
    void endCommand();
    bool replaceByRunning();
    void bindApp();

    OfficeBackend& m_backend;
    std::shared_ptr<Spreadsheet> m_app;
    int m_commandDepth = 0;
};

// One command's hold on its workbook, for the command's whole run: at its start the session
// attaches to the running application, and from then on every operation of the session goes to
// the workbook active at the start (or the one the command opens), whatever the office shows in
// front meanwhile. A binding inside another one (a formula writer inside a report) is part of
// the outer command.
class WorkbookBinding {
public:
    explicit WorkbookBinding(SpreadsheetSession& session);
    ~WorkbookBinding();
    WorkbookBinding(const WorkbookBinding&) = delete;
    WorkbookBinding& operator=(const WorkbookBinding&) = delete;

private:
    SpreadsheetSession& m_session;
};

} // namespace quvena::office
