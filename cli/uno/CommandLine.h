#pragma once

#include <QStringList>

namespace quvena::cli {

// The command-line front end: `quvena COMMAND ...`. Returns the process exit status.
int runCommandLine(const QStringList& arguments);

} // namespace quvena::cli
