#pragma once

#include <QString>

namespace quvena::office {
class OfficeBackend;
}

namespace quvena::testing {

// One real headless LibreOffice per test process, with a throwaway profile (seeded for a fast
// start) and a unique pipe, started on first use and terminated when the tests end (a global
// test environment, or the end of the Qt application); it dies with the process in any case,
// so nothing is left running.
class TestOffice {
public:
    static TestOffice& instance();

    // A backend whose attach finds the test office.
    office::OfficeBackend& backend();
    QString pipeName() const;
    // file:// URL of the office's throwaway profile.
    QString profileUrl() const;
    // Folder where the test office's print-outs land as PDF files.
    QString printFolder() const;
    // The office's process id (0 before the first use and after kill()).
    long processId() const;
    // Kills the office process (to test an office that dies mid-way); the next use of
    // backend() starts a fresh one.
    void kill();
    // Closes every document of the office without saving (between tests).
    void closeAllDocuments();
    // How many documents the office holds.
    int documentCount();
    // Terminates the office and removes its profile; called when the tests end.
    static void shutDown();

    ~TestOffice();

private:
    TestOffice();
    struct Private;
    Private* d;
    static TestOffice* s_instance;
};

// Writes a profile into the folder that starts in a fraction of a second (it has seen this
// office version before); returns its file:// URL for UnoOfficeOptions::profileUrl.
QString seedOfficeProfile(const QString& folder);

// The folder of the built program, where the templates and the help manual lie.
QString programFolder();

} // namespace quvena::testing
