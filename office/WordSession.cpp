/*
 * Holds one word processor at a time; app() never starts one itself, so startNew() must have
 * succeeded first.
 */
#include "office/WordSession.h"

#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/WordProcessor.h"

namespace quvena::office {

WordSession::WordSession(OfficeBackend& backend) : m_backend(backend) {}

void WordSession::startNew() {
    auto instance = m_backend.startWordProcessor();
    if (!instance)
        throw OfficeError(QStringLiteral("no word processor could be started"));
    // Assigned last, so that a failed start leaves the earlier instance in place.
    m_app = std::move(instance);
}

WordProcessor& WordSession::app() {
    if (!m_app)
        throw OfficeError(QStringLiteral("no word processor has been started"));
    return *m_app;
}

} // namespace quvena::office
