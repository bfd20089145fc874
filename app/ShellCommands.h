#pragma once

namespace quvena::office {
struct Environment;
}
namespace quvena::reports {
struct ReportDescription;
}

namespace quvena::app {

// Shows the About dialog gy, modeless (or brings the open one forward).
void ShowAbout(office::Environment& env);

// Remembers the report the menu has just made: 登记 records that one, as long as the word
// processor still holds its document (a document list made since is no report).
void NoteReportMade(office::Environment& env, const reports::ReportDescription& report);
// 登记: records the report the menu made last, once the user has saved it.
void RecordReport(office::Environment& env);
// 报告登记簿: the register's window, modeless (or brings the open one forward).
void ShowReportRegister(office::Environment& env);

} // namespace quvena::app
