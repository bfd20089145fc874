#pragma once

#include "register/WorkbookFacts.h"

#include <QString>

#include <optional>

namespace quvena::office {
struct Environment;
}
namespace quvena::reports {
struct ReportDescription;
}

namespace quvena::cli {

class CommandCall;
struct ParsedCommandLine;

// quvena register take WORKBOOK: takes the next number for the workbook's prefix and year,
// writes its serial into 参数 and saves the workbook in place (all or nothing).
int runRegisterTake(CommandCall& call, const ParsedCommandLine& arguments);
// quvena register list [--year Y] [--client TEXT] [--json|--csv] [--unregistered]
int runRegisterList(CommandCall& call, const ParsedCommandLine& arguments);
// quvena register show NUMBER
int runRegisterShow(CommandCall& call, const ParsedCommandLine& arguments);
// quvena register verify FILE: whether a file, by its SHA-256, is one the firm issued.
int runRegisterVerify(CommandCall& call, const ParsedCommandLine& arguments);

// The recording of a report the command line makes: the workbook's facts are read from the open
// copy before the report is made; once the report is stored it is recorded (or kept as
// unregistered, with a message on standard error).
class ReportRecording {
public:
    // Reads the facts of the active workbook (the copy of workbookPath). nullopt when the
    // report is refused: its number is registered for another client (said on standard error).
    static std::optional<ReportRecording> prepare(CommandCall& call, office::Environment& env,
                                                  const reports::ReportDescription& report,
                                                  const QString& workbookPath);
    // After the report was stored at outputPath.
    void recordStored(CommandCall& call, office::Environment& env, const QString& outputPath);

private:
    const reports::ReportDescription* m_report = nullptr;
    QString m_workbookPath;
    registry::WorkbookFacts m_facts;
};

} // namespace quvena::cli
