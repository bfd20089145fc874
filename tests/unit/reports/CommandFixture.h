/*
 * Gives the report tests a complete environment made of fakes, with helpers to arrange sheets and
 * templates before a run and to read the recorded calls after it. The backend is the shared
 * centre: both sessions draw on it, and it holds the document templates and the word processors
 * started. The spreadsheet handed to it is the same object the tests look into, so they see what a
 * command did there.
 */
#pragma once

#include "QStringPrinter.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "ports/UserMessages.h"

#include "FakeOffice.h"
#include "TestDoubles.h"

#include <QStringList>

#include <memory>
#include <ostream>
#include <set>

namespace quvena::testing {

// The user's office runs with one project workbook active (marker set); the tests add the
// sheets and templates they need.
struct CommandFixture {
    FakeOfficeBackend backend;
    // Held here as well as by the backend, so it can still be inspected after a test resets
    // backend.running.
    std::shared_ptr<FakeSpreadsheet> spreadsheet = std::make_shared<FakeSpreadsheet>();
    office::SpreadsheetSession excel{backend};
    office::WordSession word{backend};
    ScriptedMessages messages;
    RecordingDialogs dialogs;
    office::Environment env{excel, word, office::Settings{}, messages, dialogs, QStringLiteral("/程序")};

    CommandFixture() {
        backend.running = spreadsheet;
        FakeWorkbook& workbook = spreadsheet->addWorkbook();
        workbook.addSheet(QStringLiteral("slzz")).putText(QStringLiteral("A1"), env.settings.projectMarkerText);
        workbook.addSheet(QStringLiteral("参数"));
    }
    FakeWorkbook& workbook() { return spreadsheet->workbooks.at(spreadsheet->active); }
    // Creates the sheet when it is missing, so a misspelt name gives a new visible sheet and no
    // failure.
    FakeSheet& sheet(const QString& name) {
        FakeSheet* found = workbook().find(name);
        return found ? *found : workbook().addSheet(name);
    }
    void addTemplate(const QString& file, const QString& markedText, FakeDocument::Table table = {},
                     std::map<QString, FakeDocument::Table> tables = {}) {
        // Keyed by the full path, such as /程序/设立.dot, because that is what the word processor is
        // asked to open.
        backend.documentTemplates[env.programFile(file)] =
            FakeDocument::fromMarkedText(markedText, std::move(table), std::move(tables));
    }
    // Null until a word processor has been started.
    FakeWordProcessor* wordProcessor() { return backend.lastWord(); }
    bool formulaWrittenAnywhere() const {
        for (const QString& call : spreadsheet->calls)
            if (call.startsWith(QStringLiteral("setCellValue")))
                return true;
        return false;
    }
    QStringList spreadsheetCalls(const QString& operation) const {
        QStringList found;
        // Matches the whole operation name, with or without arguments, so a longer name that
        // begins the same is left out.
        for (const QString& call : spreadsheet->calls)
            if (call.startsWith(operation + u' ') || call == operation)
                found << call;
        return found;
    }
};

} // namespace quvena::testing
