#pragma once

#include "office/OfficeError.h"

#include <memory>

namespace quvena::office {

class Spreadsheet;
class WordProcessor;

// Where the sessions get their applications from: the real office over UNO, or a test double.
// Each call throws OfficeError when it cannot deliver.
class OfficeBackend {
public:
    virtual ~OfficeBackend() = default;
    // The spreadsheet application the user already runs; throws when none is reachable.
    virtual std::shared_ptr<Spreadsheet> attachSpreadsheet() = 0;
    // A new, invisible spreadsheet application (or the user's office, when it already runs).
    virtual std::shared_ptr<Spreadsheet> startSpreadsheet() = 0;
    // A new word-processor instance, invisible, without documents.
    virtual std::shared_ptr<WordProcessor> startWordProcessor() = 0;
    // Whether an operation failed since the last call because the office ended or did not
    // answer; resets the answer to None. A front end asks after a command, whose steps may
    // have swallowed the failures, to say why the command did not finish.
    virtual OfficeLoss takeOfficeLoss() { return OfficeLoss::None; }
    // The same without resetting it: whether this command has lost its office so far.
    virtual OfficeLoss officeLossSoFar() const { return OfficeLoss::None; }
    // Whether the documents opened from now on stay hidden, also in an office the user sees, and
    // showing the word processor shows none of them (documents made only to go to files).
    virtual bool documentsStayHidden() const { return false; }
    virtual void setDocumentsStayHidden(bool) {}
    // Whether the office reached is the only one: once it has ended or stopped answering, every
    // operation fails at once with that loss, none reattaches to an office or starts one (see
    // UnoOfficeOptions::oneOfficeOnly). Off again, the next command may reach an office again.
    virtual bool keepsToOneOffice() const { return false; }
    virtual void setKeepsToOneOffice(bool) {}
};

// While it lives, one switch of the backend is on; after, the backend is as it was.
template <bool (OfficeBackend::*isOn)() const, void (OfficeBackend::*turn)(bool)> class BackendSwitch {
public:
    explicit BackendSwitch(OfficeBackend& backend) : m_backend(backend), m_before((backend.*isOn)()) {
        (m_backend.*turn)(true);
    }
    ~BackendSwitch() { (m_backend.*turn)(m_before); }
    BackendSwitch(const BackendSwitch&) = delete;
    BackendSwitch& operator=(const BackendSwitch&) = delete;

private:
    OfficeBackend& m_backend;
    bool m_before;
};

// The documents of the backend stay hidden (see documentsStayHidden()).
using DocumentsHidden = BackendSwitch<&OfficeBackend::documentsStayHidden, &OfficeBackend::setDocumentsStayHidden>;
// The backend keeps to the office it has (see keepsToOneOffice()): a run that must not go on in
// another office once its own has gone.
using OneOfficeOnly = BackendSwitch<&OfficeBackend::keepsToOneOffice, &OfficeBackend::setKeepsToOneOffice>;

} // namespace quvena::office
