#include "office/UnrecordedFilling.h"

#include "office/OfficeError.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"

namespace quvena::office {

UnrecordedFilling::UnrecordedFilling(WordSession& session) : m_app(session.shared()) {
    if (!m_app)
        return;
    try {
        m_app->setUndoRecording(false);
    } catch (const OfficeError&) {
    }
}

// Switched back on also where it could not be switched off: the list is then emptied all the
// same, of whatever the filling left in it.
UnrecordedFilling::~UnrecordedFilling() {
    if (!m_app)
        return;
    try {
        m_app->setUndoRecording(true);
    } catch (const OfficeError&) {
    }
}

} // namespace quvena::office
