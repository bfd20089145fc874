#pragma once

#include "OfficeFiles.h"
#include "TestOffice.h"

#include "office/OfficeBackend.h"
#include "office/Spreadsheet.h"

#include <gtest/gtest.h>

#include <memory>

namespace quvena::testing {

// A fresh untitled workbook with the given sheets in the test office, active; every document
// is closed again after the test.
class WorkbookFixture : public ::testing::Test {
protected:
    explicit WorkbookFixture(QStringList sheetNames) : m_sheetNames(std::move(sheetNames)) {}

    void SetUp() override {
        TestOffice::instance().closeAllDocuments();
        app = TestOffice::instance().backend().attachSpreadsheet();
        workbook = files.writeWorkbook(QStringLiteral("项目.fods"), m_sheetNames);
        app->openWorkbookCopy(workbook);
    }
    void TearDown() override { TestOffice::instance().closeAllDocuments(); }

    OfficeFiles files;
    QString workbook;
    std::shared_ptr<office::Spreadsheet> app;

private:
    QStringList m_sheetNames;
};

} // namespace quvena::testing
