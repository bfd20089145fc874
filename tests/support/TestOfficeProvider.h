#pragma once

#include "TestOffice.h"

#include "cli/CommandLineRunner.h"
#include "cli/OfficeProvider.h"

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace quvena::testing {

// The command line's commands run in the test office.
class TestOfficeProvider : public cli::OfficeProvider {
public:
    office::OfficeBackend& backend() override { return TestOffice::instance().backend(); }
};

// One call `quvena ARGUMENTS` in the test office, its standard output and error kept in output
// and errors; returns its exit status.
inline int runInTestOffice(QStringList arguments, const QString& programFolder, QString& output, QString& errors) {
    arguments.prepend(QStringLiteral("quvena"));
    output.clear();
    errors.clear();
    QTextStream out(&output);
    QTextStream err(&errors);
    TestOfficeProvider provider;
    return cli::runCommandLine(arguments, provider, programFolder, out, err);
}

} // namespace quvena::testing
