#pragma once

#include "register/IssuedDocument.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace quvena::office {
struct Settings;
}

namespace quvena::registry {

class Register;

// A document of the list of unregistered documents that still waits after a push, and why.
struct StillWaiting {
    enum class Reason {
        RegisterUnavailable, // the register cannot be reached or opened now
        NumberRefused,       // the register gives its number to another client
        FileGone,            // one of its files is no longer there (or cannot be read)
        FileChanged,         // one of its files is not what was made any more
        Failed,              // the register failed otherwise
    };
    IssuedDocument document{};
    Reason reason = Reason::Failed;
    QString message{}; // why, for the user
};

// What a push of the waiting documents did.
struct PushOutcome {
    std::vector<IssuedDocument> registered{}; // in the register now, oldest first
    std::vector<StillWaiting> waiting{};      // still in the list, oldest first
    QString failure{};                        // the list itself could not be read or changed; empty when it could
    bool allRegistered() const { return waiting.empty() && failure.isEmpty(); }
};

// Pushes the documents that wait in the list of unregistered documents into the register the
// settings name, oldest first; each one the register takes leaves the list. A document waits on
// when one of its files is gone or no longer hashes to what was made (the register would vouch
// for a file nobody has), when the register gives its number to another client, or when the
// register cannot be reached (then the rest wait too, for the same reason). Safe to run from
// two processes at once: a document is never registered twice.
PushOutcome pushWaitingDocuments(const office::Settings& settings);
// The same into a register already open.
PushOutcome pushWaitingDocuments(Register& reg);

// The reason as a word for JSON output ("unavailable", "refused", "gone", "changed", "failed").
QString reasonKey(StillWaiting::Reason reason);

// The result in lines for the user: how many were registered, then each document still waiting
// with its reason ("没有等待登记的文档" when none waited).
QStringList pushSummary(const PushOutcome& outcome);

} // namespace quvena::registry
