// quvena-cli: the command-line front end alone (batch work, end-to-end tests).
#include "cli/uno/CommandLine.h"

#include <QStringList>

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    if (arguments.size() < 2)
        arguments << QStringLiteral("--help");
    return quvena::cli::runCommandLine(arguments);
}
