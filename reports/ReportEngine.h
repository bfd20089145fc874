#pragma once

#include "office/WordProcessor.h"
#include "reports/ReportOutcome.h"

#include <QString>

namespace quvena::office {
struct Environment;
}

namespace quvena::reports {

struct BookmarkTable;
struct ReportDescription;

// The shared third text of every hidden-parameter message.
QString parameterMessageNote();
// The hidden-parameter message: the builder's two texts and the shared note, blank lines between.
QString parameterMessage(const ReportDescription& report);
// The message of a builder whose data sheet the workbook does not have (renamed or deleted):
// that is no hidden sheet.
QString missingSheetMessage(const ReportDescription& report, const QString& sheet);

// Runs one report builder from attach to the status bar coming back. Every office step that
// fails is skipped and the flow goes on; a guard condition that cannot be evaluated counts as
// tripped. The finished document is left open, visible and unsaved. Returns what the document
// lacks: the placeholders left in it and the shareholders it does not name.
ReportOutcome runReport(office::Environment& env, const ReportDescription& report);

// Replace-all of each row's placeholder by its value, rows ascending.
void replacePlaceholders(office::Environment& env, const ReportDescription& report);
// The list walk of a builder's bookmark table.
void fillBookmarkLists(office::Environment& env, const ReportDescription& report, const BookmarkTable& table);
// One bookmark step as the word processor types it: the text, with the TAB behind it unless
// the step takes the TAB out again by its backspace, and a paragraph mark where marked (see
// BookmarkStep).
office::BookmarkTyping bookmarkTyping(const QString& bookmark, const QString& text, bool backspace, bool paragraph);

} // namespace quvena::reports
