#pragma once

#include "office/Address.h"
#include "office/Settings.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "ports/UserMessages.h"
#include "types/VerificationType.h"

#include "FakeOffice.h"
#include "TestDoubles.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <set>
#include <vector>

// Doubles and fixtures of the shell's logic and GUI tests: scripted answers, a recording
// dialog host, an attach counter, and a small project workbook in the fake office.
namespace quvena::testing {

class CountingBackend : public FakeOfficeBackend {
public:
    int attachCalls = 0;
    std::shared_ptr<office::Spreadsheet> attachSpreadsheet() override {
        ++attachCalls;
        return FakeOfficeBackend::attachSpreadsheet();
    }
};

inline const QString kProgramFolder = QStringLiteral("/程序目录");

// A project workbook as the template gives it: 参数 protected with the password, all its
// columns visible; the type cell empty; the marker in slzz!A1.
inline FakeWorkbook projectWorkbook(const office::Settings& settings = {}) {
    FakeWorkbook workbook;
    FakeSheet& parameters = workbook.addSheet(types::sheets::parameters);
    parameters.isProtected = true;
    parameters.password = settings.protectionPassword;
    workbook.addSheet(types::sheets::archiveParameters);
    workbook.addSheet(QStringLiteral("slzz")).putText(QStringLiteral("A1"), settings.projectMarkerText);
    return workbook;
}

// The sessions, the doubles and the environment of one test, with the workbook template in
// the fake program folder.
struct ShellHarness {
    CountingBackend backend;
    office::SpreadsheetSession excel{backend};
    office::WordSession word{backend};
    ScriptedMessages messages;
    RecordingDialogs dialogs;
    office::Environment env{excel, word, office::Settings{}, messages, dialogs, kProgramFolder};

    ShellHarness() { backend.workbookFiles.insert(env.programFile(types::kWorkbookTemplate), projectWorkbook()); }

    // A running office of the user with a project workbook active.
    FakeSpreadsheet& runningOfficeWithProject() {
        backend.running = std::make_shared<FakeSpreadsheet>();
        backend.running->visible = true;
        backend.running->addWorkbook(projectWorkbook(env.settings));
        return *backend.running;
    }
    FakeWorkbook& activeWorkbook() { return backend.running->activeWorkbook(); }
};

// Columns D to Q of 参数 that are hidden, as letters ("DEFG...").
inline QString hiddenParameterColumns(FakeWorkbook& workbook) {
    QString letters;
    const FakeSheet& parameters = workbook.sheet(types::sheets::parameters);
    for (int column = 4; column <= 17; ++column)
        if (parameters.hiddenColumns.count(column))
            letters += office::columnLetters(column);
    return letters;
}

} // namespace quvena::testing
