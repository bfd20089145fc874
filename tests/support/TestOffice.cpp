#include "TestOffice.h"

#include "office/uno/UnoOffice.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

#include <unistd.h>

namespace quvena::testing {
namespace {

// A profile that has seen this office version before starts in a fraction of a second instead
// of setting itself up first.
const char kSeededProfile[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Setup/Product"><prop oor:name="ooSetupLastVersion" oor:type="xs:string"><value>7.4</value></prop></item>
<item oor:path="/org.openoffice.Office.Common/Misc"><prop oor:name="FirstRun" oor:type="xs:boolean"><value>false</value></prop></item>
</oor:items>
)";

void writeFile(const QString& path, const QByteArray& contents) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

struct TestOffice::Private {
    // A folder of its own per test process (Chinese in the path on purpose): profile, prints.
    QTemporaryDir root{QDir::tempPath() + QStringLiteral("/quvena-测试-XXXXXX")};
    QString pipe;
    std::unique_ptr<office::UnoOfficeBackend> backend;
};

TestOffice& TestOffice::instance() {
    static TestOffice office;
    return office;
}

TestOffice::TestOffice() : d(new Private) {
    if (!d->root.isValid())
        qFatal("cannot create the test office folder");
    const QString profile = d->root.filePath(QStringLiteral("profile"));
    writeFile(profile + QStringLiteral("/user/registrymodifications.xcu"), kSeededProfile);
    QDir().mkpath(printFolder());
    d->pipe = QStringLiteral("quvena_test_%1_%2")
                  .arg(getpid())
                  .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));

    office::UnoOfficeOptions options;
    options.pipeName = d->pipe;
    options.profileUrl = QUrl::fromLocalFile(profile).toString(QUrl::FullyEncoded);
    options.headless = true;
    options.printToFolder = printFolder();
    options.ownStartedOffice = true;
    d->backend = office::makeUnoOfficeBackend(options);
}

TestOffice::~TestOffice() {
    d->backend->terminateStartedOffice();
    d->backend.reset();
    delete d;
}

// Started on first use, and again after kill(): attach finds the office afterwards.
office::OfficeBackend& TestOffice::backend() {
    d->backend->startSpreadsheet();
    return *d->backend;
}

QString TestOffice::pipeName() const { return d->pipe; }

QString TestOffice::printFolder() const { return d->root.filePath(QStringLiteral("打印")); }

void TestOffice::kill() { d->backend->killStartedOffice(); }

void TestOffice::closeAllDocuments() { d->backend->closeAllDocuments(); }

QString programFolder() { return QStringLiteral(QUVENA_PROGRAM_FOLDER); }

} // namespace quvena::testing
