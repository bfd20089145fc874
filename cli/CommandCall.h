#pragma once

#include "cli/PrintingMessages.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>
#include <optional>

namespace quvena::cli {

class OfficeProvider;
struct ParsedCommandLine;

// One call of the command line: the environment over the provider's office, and the steps the
// commands share (checking and storing the output, saying why nothing was made).
class CommandCall {
public:
    // templateFolders: the firm's own templates, searched before those of the program folder.
    CommandCall(OfficeProvider& office, const QString& programFolder, QTextStream& output, QTextStream& errors,
                const QStringList& templateFolders = {});

    // Says what went wrong on standard error and returns the exit status.
    int fail(const QString& text, int status);
    int fail(const QString& text);

    // Checks the output path (-o, with an extension the command declares) before any work is
    // done; the exit status when it is refused.
    std::optional<int> checkOutput(const ParsedCommandLine& arguments);

    // The environment over the office; nullptr (after saying why) when there is no office.
    office::Environment* environment();

    // Whether storeOutput prints the path of what it made (--json prints it inside its object).
    void setPrintsPath(bool prints) { m_printsPath = prints; }

    // Stores what `store` writes through a temporary file and reports the result.
    int storeOutput(const ParsedCommandLine& arguments, const std::function<void(const QString&)>& store);

    // After a document command: stores the document it made, or says why there is none.
    int storeDocument(office::Environment& env, const ParsedCommandLine& arguments, const QString& templateFile);
    // At the end of a command: closes what it opened (a copy of a workbook, the document it
    // stored), unless the office goes with the call and takes them along unsaved. A failure
    // leaves the document open.
    void closeAtEnd(const std::function<void()>& close);
    // "The office ended / does not answer, " when an operation failed for that since the last
    // question; empty otherwise.
    static QString lostOfficeReason(office::Environment& env);

    PrintingMessages& messages() { return m_messages; }
    // Where what a command made is printed (the path, the findings of a check).
    QTextStream& output() { return m_output; }
    QTextStream& errors() { return m_errors; }

private:
    OfficeProvider& m_office;
    QString m_programFolder;
    QStringList m_templateFolders;
    QTextStream& m_output;
    QTextStream& m_errors;
    PrintingMessages m_messages;
    bool m_printsPath = true;
    office::NoDialogHost m_dialogs;
    std::optional<office::SpreadsheetSession> m_excel;
    std::optional<office::WordSession> m_word;
    std::optional<office::Environment> m_env;
};

} // namespace quvena::cli
