#pragma once

#include <QString>

#include <memory>

namespace quvena::office {

class Spreadsheet;
class SpreadsheetSession;

// One undo step for the changes a command makes to its workbook (Spreadsheet::openUndoStep),
// from construction to destruction: Ctrl+Z in the office then undoes the command as a whole and
// leaves the user's own edits before it in place. Opened on the application the session holds,
// after the command's workbook binding; no office is started for it. A step that cannot be
// opened (no office, no workbook) is no failure: the command runs without one.
class UndoStep {
public:
    UndoStep(SpreadsheetSession& session, const QString& title);
    UndoStep(std::shared_ptr<Spreadsheet> app, const QString& title);
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    std::shared_ptr<Spreadsheet> m_app; // empty when no step was opened
};

} // namespace quvena::office
