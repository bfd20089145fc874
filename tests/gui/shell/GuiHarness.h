/*
 * Wires a counting fake backend, both office sessions, scripted messages and the real widget
 * dialogs into one environment, so that a test drives actual windows without a real office.
 */
#pragma once

#include "app/WidgetDialogHost.h"

#include "ShellTestSupport.h"

#include <QApplication>
#include <QCoreApplication>

// The shell harness with the program's real dialog host in place of the recording one.
namespace quvena::testing {

struct GuiHarness {
    CountingBackend backend;
    office::SpreadsheetSession excel{backend};
    office::WordSession word{backend};
    ScriptedMessages messages;
    app::WidgetDialogHost dialogs;
    office::Environment env{excel, word, office::Settings{}, messages, dialogs, kProgramFolder};

    GuiHarness() {
        // env is built from the dialog host, so the host can get the environment's address only
        // here.
        dialogs.setEnvironment(&env);
        backend.workbookFiles.insert(env.programFile(types::kWorkbookTemplate), projectWorkbook());
    }
    ~GuiHarness() {
        // Members are destroyed after this body, so the dialogs close and run their deferred
        // deletions while env and the sessions still live.
        dialogs.closeAll();
        flushDeletions();
    }
    FakeSpreadsheet& runningOfficeWithProject() {
        backend.running = std::make_shared<FakeSpreadsheet>();
        backend.running->visible = true;
        backend.running->addWorkbook(projectWorkbook(env.settings));
        return *backend.running;
    }
    static void flushDeletions() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
};

} // namespace quvena::testing
