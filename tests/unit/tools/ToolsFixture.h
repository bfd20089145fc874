#pragma once

#include "office/Settings.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "ports/UserMessages.h"

#include "FakeOffice.h"
#include "TestDoubles.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <vector>

// What the workbook tools' tests share: an environment over the fake office, a user whose
// answers are scripted, a dialog host that records, and small project workbooks.
namespace quvena::testing {

// One index row of a test workbook: the name in B and whether C holds the tick.
struct IndexRow {
    QString sheet;
    bool ticked = false;
};

struct ToolsFixture {
    FakeOfficeBackend backend;
    office::SpreadsheetSession excel{backend};
    office::WordSession word{backend};
    ScriptedMessages messages;
    RecordingDialogs dialogs;
    office::DialogHost& dialogHost; // the recording one, or the real dialogs' host of GUI tests
    office::UserMessages& user;     // the scripted one, or real message boxes to look at
    office::Environment env{excel, word, office::Settings{}, user, dialogHost, QStringLiteral("/program")};

    explicit ToolsFixture(office::DialogHost* host = nullptr, office::UserMessages* boxes = nullptr)
        : dialogHost(host ? *host : dialogs), user(boxes ? *boxes : messages) {
        backend.running = std::make_shared<FakeSpreadsheet>();
        messages.answerYesWhenUnscripted = true;
    }

    FakeSpreadsheet& office() { return *backend.running; }
    FakeWorkbook& workbook() { return office().activeWorkbook(); }
    FakeSheet& sheet(const QString& name) { return workbook().sheet(name); }

    // A project workbook as the template makes it: the index on 参数 from row 3 (ticked rows red,
    // their sheets visible, the others hidden), the marker on slzz, every sheet and the structure
    // protected with the program's password, 参数 active. A row with an empty name stays empty.
    FakeWorkbook& addProjectWorkbook(const std::vector<IndexRow>& index) {
        FakeWorkbook& book = office().addWorkbook();
        const QString& password = env.settings.protectionPassword;
        book.addSheet(QStringLiteral("参数"));
        book.addSheet(QStringLiteral("slzz")).putText(QStringLiteral("A1"), env.settings.projectMarkerText);
        for (std::size_t i = 0; i < index.size(); ++i) {
            const int row = 3 + int(i);
            if (index[i].sheet.isEmpty())
                continue;
            FakeSheet& indexSheet = book.sheet(QStringLiteral("参数"));
            indexSheet.putText(QStringLiteral("B%1").arg(row), index[i].sheet);
            indexSheet.cell(QStringLiteral("B%1").arg(row)).colorIndex = index[i].ticked ? 3 : 1;
            if (index[i].ticked)
                indexSheet.putText(QStringLiteral("C%1").arg(row), QStringLiteral("√"));
            if (!book.find(index[i].sheet)) {
                FakeSheet& working = book.addSheet(index[i].sheet);
                working.visibility =
                    index[i].ticked ? office::SheetVisibility::Visible : office::SheetVisibility::Hidden;
            }
        }
        for (FakeSheet& each : book.sheets) {
            each.isProtected = true;
            each.password = password;
        }
        book.structureProtected = true;
        book.password = password;
        book.activeSheet = 0;
        return book;
    }

    // A workbook without the marker.
    FakeWorkbook& addForeignWorkbook() {
        FakeWorkbook& book = office().addWorkbook();
        book.addSheet(QStringLiteral("参数")).putText(QStringLiteral("B3"), QStringLiteral("表一"));
        book.addSheet(QStringLiteral("表一"));
        return book;
    }

    // The calls that changed the office, for "nothing happened" checks.
    QStringList changingCalls() const {
        QStringList changing;
        for (const QString& call : backend.running->calls)
            if (!call.startsWith(u"cellValue") && !call.startsWith(u"columnValues") &&
                !call.startsWith(u"activeSheetName") && !call.startsWith(u"activeCell") && !call.startsWith(u"is") &&
                !call.startsWith(u"hasSheet") && !call.startsWith(u"sheet"))
                changing << call;
        return changing;
    }
};

} // namespace quvena::testing
