#pragma once

#include "register/IssuedDocument.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quvena::office {
struct Settings;
}

namespace quvena::registry {

struct WorkbookFacts;

// What became of recording a stored document.
struct RecordingOutcome {
    bool registered = false;       // in the register
    bool keptUnregistered = false; // not there, but in the list of unregistered documents
    QString message{};             // why it is not in the register; empty when it is
    int waitingRegistered = 0;     // documents of the unregistered list that went in with it
};

// Records a document the program stored in the register the settings name. When the register
// cannot be reached or refuses the document, it goes into the list of unregistered documents
// (unregistered.sqlite in the user's data folder, `register list --unregistered`) instead, and
// the message says why. The document made stays made either way. Once the register takes a
// document again, the documents that waited go in with it as pushWaitingDocuments takes them
// (one the register refuses, or whose files changed, waits on).
RecordingOutcome recordIssuedDocument(const office::Settings& settings, IssuedDocument& document);

// Before a report is made: the refusal when the workbook's number is registered for another
// client; empty when it is free, the client's own, or the register cannot be asked now (the
// recording then says so).
QString numberRefusal(const office::Settings& settings, const WorkbookFacts& facts);

// The documents that were stored but could not be registered, oldest first.
std::vector<IssuedDocument> unregisteredDocuments();
// Whether one of those documents has a file of this SHA-256 (false when the list cannot be read).
bool waitsUnregistered(const QString& sha256);

// Fills in the stored files (path and SHA-256), the workbook's SHA-256, who and what.
void describeStoredDocument(IssuedDocument& document, const QString& kind, const QString& title,
                            const QStringList& storedFiles, const QString& workbookPath);

} // namespace quvena::registry
