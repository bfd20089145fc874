/*
 * Ties an undo step to an object's lifetime, keeping the application alive until the step is
 * closed.
 */
#include "office/UndoStep.h"

#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"

namespace quvena::office {

UndoStep::UndoStep(SpreadsheetSession& session, const QString& title) : UndoStep(session.shared(), title) {}

UndoStep::UndoStep(std::shared_ptr<Spreadsheet> app, const QString& title) {
    if (!app)
        return;
    try {
        app->openUndoStep(title);
        // Stored only after the step has opened, so the destructor never closes one that failed to
        // open.
        m_app = std::move(app);
    } catch (const OfficeError&) {
    }
}

UndoStep::~UndoStep() {
    if (m_app)
        m_app->closeUndoStep();
}

} // namespace quvena::office
