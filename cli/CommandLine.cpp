/*
 * Reports the second argument, or an empty name, as unknown; returns 2.
 */
#include "cli/CommandLine.h"

#include <cstdio>

namespace quvena::cli {

int runCommandLine(const QStringList& arguments) {
    std::fprintf(stderr, "quvena: unknown command '%s'\n", qPrintable(arguments.value(1)));
    return 2;
}

} // namespace quvena::cli
