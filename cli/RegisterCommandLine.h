#pragma once

#include "register/WorkbookFacts.h"

#include <QString>
#include <QStringList>

#include <future>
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
// quvena register push [--json]: the documents made while the register could not take them,
// into it now; says how many went in and which still wait and why (exit 1 while any waits).
int runRegisterPush(CommandCall& call, const ParsedCommandLine& arguments);

// The recording of what the command line makes from a workbook (a report, the engagement
// letter, a pack): the workbook's facts are read from the open copy before anything is made;
// once the files are stored they are recorded (or kept as unregistered, with a message on
// standard error).
class ReportRecording {
public:
    // Reads the facts of the active workbook (the copy of workbookPath). kind is "report",
    // "letter" or "pack"; a letter carries no report number. nullopt when what is to be made
    // is refused: its number is registered for another client (said on standard error).
    static std::optional<ReportRecording> prepare(CommandCall& call, office::Environment& env, const QString& kind,
                                                  const QString& title, const QString& workbookPath);
    // The same for a report of the catalogue (the engagement letter is a letter).
    static std::optional<ReportRecording> prepare(CommandCall& call, office::Environment& env,
                                                  const reports::ReportDescription& report,
                                                  const QString& workbookPath);
    // After the files were stored.
    void recordStored(CommandCall& call, office::Environment& env, const QStringList& storedFiles);

private:
    QString m_kind;
    QString m_title;
    QString m_workbookPath;
    // The workbook's SHA-256, worked out beside the office's work from the moment it is read.
    std::shared_future<QString> m_workbookSha256;
    registry::WorkbookFacts m_facts;
};

} // namespace quvena::cli
