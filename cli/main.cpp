// quvena-cli: the command-line front end alone (batch work, end-to-end tests).
#include "cli/uno/CommandLine.h"

#include <QStringList>

int main(int argc, char** argv) {
    return quvena::cli::runCommandLine(argc, argv);
}
