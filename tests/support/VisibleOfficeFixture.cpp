/*
 * Gives each test an office process of its own: SetUp starts it and its spreadsheet application,
 * TearDown closes the documents and ends it, and attachingBackend reaches the same process through
 * the shared pipe name.
 */
#include "VisibleOfficeFixture.h"

#include "TestOffice.h"

#include "office/OfficeError.h"

#include <unistd.h>

namespace quvena::testing {

QString VisibleOfficeFixture::missingScreen() const {
    return qEnvironmentVariableIsEmpty("DISPLAY") ? QStringLiteral("no X display") : QString();
}

void VisibleOfficeFixture::SetUp() {
    if (const QString missing = missingScreen(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    office::UnoOfficeOptions options;
    options.pipeName = QStringLiteral("%1_%2").arg(m_pipePrefix).arg(getpid());
    options.profileUrl = seedOfficeProfile(profile.path());
    options.ownStartedOffice = true; // invisible, not headless
    chooseOptions(options);
    // Copied after chooseOptions, so a pipe name set by an override is the one attachingBackend
    // uses.
    pipeName = options.pipeName;
    backend = office::makeUnoOfficeBackend(options);
    app = backend->startSpreadsheet();
}

void VisibleOfficeFixture::TearDown() {
    app.reset();
    // TearDown also runs after a skipped SetUp, which leaves backend null.
    if (!backend)
        return;
    // A failed close must not keep the office from being ended below.
    try {
        backend->closeAllDocuments();
    } catch (const office::OfficeError&) {
    }
    backend->terminateStartedOffice();
}

std::unique_ptr<office::UnoOfficeBackend> VisibleOfficeFixture::attachingBackend(bool documentsStayHidden) const {
    office::UnoOfficeOptions options;
    options.pipeName = pipeName;
    options.documentsStayHidden = documentsStayHidden;
    return office::makeUnoOfficeBackend(options);
}

} // namespace quvena::testing
