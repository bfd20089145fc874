#pragma once

#include <memory>

namespace quvena::office {

class WordProcessor;
class WordSession;

// The program's own filling of a new document, kept out of the document's undo list from
// construction to destruction (WordProcessor::setUndoRecording): the user then finds the
// document as made, with nothing to undo, and Ctrl+Z takes back only the user's own edits.
// Held on the instance the session holds at construction; without one, or where the office
// refuses, the filling goes on as it would.
class UnrecordedFilling {
public:
    explicit UnrecordedFilling(WordSession& session);
    ~UnrecordedFilling();
    UnrecordedFilling(const UnrecordedFilling&) = delete;
    UnrecordedFilling& operator=(const UnrecordedFilling&) = delete;

private:
    std::shared_ptr<WordProcessor> m_app; // empty when there was no instance
};

} // namespace quvena::office
