// Undo steps through the document's own undo manager: an undo context collects every change of
// a command (cell writes, protection, column widths, sheet visibility) under one title, the way
// the office groups the changes of one of its own dialogs.
#include "office/uno/UnoSpreadsheet.h"

#include "office/uno/UnoStrings.h"

#include <com/sun/star/document/XUndoManagerSupplier.hpp>

using namespace css;

namespace quvena::office::lo {
namespace {

uno::Reference<document::XUndoManager> undoManagerOf(const uno::Reference<frame::XModel>& xModel) {
    return uno::Reference<document::XUndoManagerSupplier>(xModel, uno::UNO_QUERY_THROW)->getUndoManager();
}

} // namespace

void UnoSpreadsheet::openUndoStep(const QString& title) {
    run([&] {
        const auto xUndo = undoManagerOf(activeWorkbook());
        xUndo->enterUndoContext(toOUString(title));
        m_openUndoSteps.push_back(xUndo);
    });
}

// A workbook closed meanwhile (or an office that has gone) has no step left to close.
void UnoSpreadsheet::closeUndoStep() {
    if (m_openUndoSteps.empty())
        return;
    const auto xUndo = m_openUndoSteps.back();
    m_openUndoSteps.pop_back();
    try {
        xUndo->leaveUndoContext();
    } catch (const uno::Exception&) {
    }
}

QStringList UnoSpreadsheet::undoTitles() {
    return run([&] {
        QStringList titles;
        for (const rtl::OUString& title : undoManagerOf(activeWorkbook())->getAllUndoActionTitles())
            titles << toQString(title);
        return titles;
    });
}

void UnoSpreadsheet::undo() {
    run([&] { undoManagerOf(activeWorkbook())->undo(); });
}

void UnoSpreadsheet::redo() {
    run([&] { undoManagerOf(activeWorkbook())->redo(); });
}

// A locked undo manager takes no undo actions; the lock is never lifted (the document goes).
void UnoSpreadsheet::stopRecordingUndo() {
    run([&] { undoManagerOf(activeWorkbook())->lock(); });
}

bool recordsUndo(const uno::Reference<frame::XModel>& xModel) {
    return !undoManagerOf(xModel)->isLocked();
}

} // namespace quvena::office::lo
