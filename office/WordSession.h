#pragma once

#include <memory>

namespace quvena::office {

class OfficeBackend;
class WordProcessor;

// The program-wide reference to the word processor. Every report command and the document
// list put a new instance here; the earlier one is released, never closed.
class WordSession {
public:
    explicit WordSession(OfficeBackend& backend);

    // Starts a new instance and keeps it. On failure the reference keeps what it held, and
    // OfficeError is thrown.
    void startNew();
    // The current instance; throws OfficeError when there is none.
    WordProcessor& app();
    bool isEmpty() const { return !m_app; }
    std::shared_ptr<WordProcessor> shared() const { return m_app; }
    void release() { m_app.reset(); }

private:
    OfficeBackend& m_backend;
    std::shared_ptr<WordProcessor> m_app;
};

} // namespace quvena::office
