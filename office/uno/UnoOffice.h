#pragma once

#include <QString>

#include <memory>

namespace quvena::office {

class OfficeBackend;

// How to reach LibreOffice.
struct UnoOfficeOptions {
    // The local pipe the office listens on ("uno:pipe,name=..."). Never a TCP acceptor.
    QString pipeName;
    // file:// URL of the user profile an office that we start uses; empty for the user's own.
    QString profileUrl;
    // Start the office with --headless instead of --invisible (tests, batch work).
    bool headless = false;
    // When set, printing writes one PDF file per printed sheet into this folder instead of
    // sending it to a printer (no printer here; tests).
    QString printToFolder;
};

// The options of the desktop program: the pipe name fixed per user, the user's own profile.
UnoOfficeOptions userOfficeOptions();

// The real office over UNO.
std::unique_ptr<OfficeBackend> makeUnoOfficeBackend(const UnoOfficeOptions& options);

} // namespace quvena::office
