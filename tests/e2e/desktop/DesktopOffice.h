#pragma once

#include "TestDoubles.h"
#include "TestOffice.h"
#include "VisibleOfficeFixture.h"
#include "WaitFor.h"
#include "X11Clients.h"

#include "app/WidgetDialogHost.h"
#include "office/Settings.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/Environment.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

#include <csignal>

namespace quvena::testing {

// The test's X server and whether openbox runs on it (DesktopOfficeTestMain).
extern X11Display* g_desktopDisplay;
extern bool g_desktopWindowManager;

// The dialogs of the desktop program as far as the commands ask them: the folder chooser answers
// with the folder set here.
class FolderChoosingDialogs : public RecordingDialogs {
public:
    QString folder;
    QString chooseFolder(const QString&) override { return folder; }
};

// The desktop program over an office the user sees (started invisible on the test's screen): one
// connection, which starts an office again when the one it had has ended (here one of the test's,
// on the test's profile), its messages scripted, its dialogs those the test gives it.
class DesktopOffice : public VisibleOfficeFixture {
protected:
    explicit DesktopOffice(int callTimeoutMs = 30000)
        : VisibleOfficeFixture(QStringLiteral("quvena_desktop_office")), m_callTimeoutMs(callTimeoutMs) {}
    QString missingScreen() const override {
        return g_desktopDisplay && g_desktopWindowManager ? QString()
                                                          : QStringLiteral("no X server with a window manager");
    }
    void chooseOptions(office::UnoOfficeOptions& options) const override {
        options.restartWhenGone = true;
        options.callTimeoutMs = m_callTimeoutMs;
    }
    void TearDown() override {
        env.reset();
        word.reset();
        excel.reset();
        VisibleOfficeFixture::TearDown();
    }

    // The program's environment with these dialogs; its office is the fixture's.
    office::Environment& program(office::DialogHost& dialogs) {
        excel = std::make_unique<office::SpreadsheetSession>(*backend);
        word = std::make_unique<office::WordSession>(*backend);
        env = std::make_unique<office::Environment>(
            office::Environment{*excel, *word, office::Settings{}, user, dialogs, programFolder()});
        return *env;
    }

    // The office's windows the window manager shows (mapped, not minimised), bottom first.
    std::vector<X11Client> shownOfficeClients() {
        std::vector<X11Client> shown;
        for (const X11Client& client : g_desktopDisplay->clientsOf(backend->startedOfficeProcessId()))
            if (client.wmState == 1)
                shown.push_back(client);
        return shown;
    }

    ScriptedMessages user;
    std::unique_ptr<office::SpreadsheetSession> excel;
    std::unique_ptr<office::WordSession> word;
    std::unique_ptr<office::Environment> env;

private:
    int m_callTimeoutMs;
};

} // namespace quvena::testing
