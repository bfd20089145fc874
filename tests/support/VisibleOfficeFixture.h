#pragma once

#include "office/Spreadsheet.h"
#include "office/uno/UnoOffice.h"

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace quvena::testing {

// An office of the test's own with a screen: started invisible (not headless) on the test's
// display, with a throwaway profile and a pipe of its own, its spreadsheet application started.
// At the end every document is closed unsaved (a visible office would ask about modified ones
// before it ends) and the office is ended. Skipped where there is no screen.
class VisibleOfficeFixture : public ::testing::Test {
protected:
    // The pipe is named after the test and the process: "<pipePrefix>_<pid>".
    explicit VisibleOfficeFixture(QString pipePrefix) : m_pipePrefix(std::move(pipePrefix)) {}

    void SetUp() override;
    void TearDown() override;
    // Why the test cannot run here; empty where it can. By default: no X display.
    virtual QString missingScreen() const;
    // The options the backend starts the office with, beyond pipe and profile.
    virtual void chooseOptions(office::UnoOfficeOptions&) const {}
    // Whether SetUp stopped (skipped or failed): a derived SetUp then has nothing to add.
    bool notStarted() const { return IsSkipped() || HasFatalFailure() || !app; }

    // A backend on the same office, as another program attaches to it.
    std::unique_ptr<office::UnoOfficeBackend> attachingBackend(bool documentsStayHidden = false) const;

    QString pipeName;
    QTemporaryDir profile;
    std::unique_ptr<office::UnoOfficeBackend> backend;
    std::shared_ptr<office::Spreadsheet> app;

private:
    QString m_pipePrefix;
};

} // namespace quvena::testing
