#pragma once

#include <QStringList>

namespace quvena::cli {

// The command-line front end: `quvena COMMAND ...`. Returns the process exit status.
int runCommandLine(const QStringList& arguments);
// The same from the arguments of main(), as their bytes stand (see CommandLineArguments).
int runCommandLine(int argc, char** argv);

} // namespace quvena::cli
