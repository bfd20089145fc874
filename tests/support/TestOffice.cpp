#include "TestOffice.h"

#include "office/uno/UnoOffice.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

#include <unistd.h>

namespace quvena::testing {

struct TestOffice::Private {
    // A folder of its own per test process (Chinese in the path on purpose): profile, prints.
    QTemporaryDir root{QDir::tempPath() + QStringLiteral("/quvena-测试-XXXXXX")};
    QString pipe;
    std::unique_ptr<office::UnoOfficeBackend> backend;
};

// Never destroyed at exit: by then the UNO runtime has torn itself down, and releasing a
// reference to the office would crash. The office is stopped before main returns instead (a
// test environment, or the Qt application's end), and dies with the process in any case.
TestOffice* TestOffice::s_instance = nullptr;

TestOffice& TestOffice::instance() {
    if (!s_instance) {
        s_instance = new TestOffice;
        if (QCoreApplication::instance())
            qAddPostRoutine(&TestOffice::shutDown);
    }
    return *s_instance;
}

void TestOffice::shutDown() {
    if (!s_instance || !s_instance->d->backend)
        return;
    s_instance->d->backend->terminateStartedOffice();
    s_instance->d->backend.reset();
    s_instance->d->root.remove();
}

namespace {

class StopTestOffice : public ::testing::Environment {
public:
    void TearDown() override { TestOffice::shutDown(); }
};

[[maybe_unused]] const ::testing::Environment* const kStopTestOffice =
    ::testing::AddGlobalTestEnvironment(new StopTestOffice);

} // namespace

TestOffice::TestOffice() : d(new Private) {
    if (!d->root.isValid())
        qFatal("cannot create the test office folder");
    seedOfficeProfile(d->root.filePath(QStringLiteral("profile")));
    QDir().mkpath(printFolder());
    d->pipe = QStringLiteral("quvena_test_%1_%2")
                  .arg(getpid())
                  .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));

    office::UnoOfficeOptions options;
    options.pipeName = d->pipe;
    options.profileUrl = profileUrl();
    options.headless = true;
    options.printToFolder = printFolder();
    options.ownStartedOffice = true;
    // A killed test office leaves its temporary files in the test's own folder, which goes.
    options.temporaryFolder = d->root.filePath(QStringLiteral("tmp"));
    QDir().mkpath(options.temporaryFolder);
    d->backend = office::makeUnoOfficeBackend(options);
}

TestOffice::~TestOffice() {
    shutDown();
    delete d;
}

// Started on first use, and again after kill(): attach finds the office afterwards.
office::OfficeBackend& TestOffice::backend() {
    if (!d->backend)
        qFatal("the test office is used after it was shut down");
    d->backend->startSpreadsheet();
    return *d->backend;
}

QString TestOffice::pipeName() const {
    return d->pipe;
}

QString TestOffice::profileUrl() const {
    return QUrl::fromLocalFile(d->root.filePath(QStringLiteral("profile"))).toString(QUrl::FullyEncoded);
}

QString TestOffice::printFolder() const {
    return d->root.filePath(QStringLiteral("打印"));
}

long TestOffice::processId() const {
    return d->backend ? d->backend->startedOfficeProcessId() : 0;
}

void TestOffice::kill() {
    if (d->backend)
        d->backend->killStartedOffice();
}

void TestOffice::closeAllDocuments() {
    if (d->backend)
        d->backend->closeAllDocuments();
}

int TestOffice::documentCount() {
    return d->backend ? d->backend->documentCount() : 0;
}

QString seedOfficeProfile(const QString& folder) {
    return office::seedOfficeProfile(folder);
}

QString programFolder() {
    return QStringLiteral(QUVENA_PROGRAM_FOLDER);
}

} // namespace quvena::testing
