#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace quvena::cli {

class OfficeProvider;

// Exit statuses of the command line.
// kIncomplete: the document was made but lacks something (placeholders left, shareholders not
// written), each omission listed on standard error; kCheckFoundErrors: `check` found a 错误.
enum ExitStatus { kDocumentMade = 0, kNothingMade = 1, kUsageError = 2, kIncomplete = 3, kCheckFoundErrors = 4 };

// Runs `quvena COMMAND ...` (arguments[0] is the program) against the office of the provider,
// with the templates of the program folder, each replaced by one of the same name in the first
// of templateFolders that holds it. Messages and errors go to errors, the usage text and the
// path of what was made to output.
int runCommandLine(const QStringList& arguments, OfficeProvider& office, const QString& programFolder,
                   QTextStream& output, QTextStream& errors, const QStringList& templateFolders = {});

QString usageText();

} // namespace quvena::cli
