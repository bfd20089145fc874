// The office's windows as the window manager sees them, on an X server and an openbox of the
// test's own: the documents the program opens hidden and shows later are ordinary, titled
// windows that the office's Window menu lists, with their bars; the start-up leaves the windows
// the user had open as they were (or the office's Start Center, where it shows nothing else)
// and puts the new workbook in front. Skipped where no X server
// with a window manager can be started.
#include "OfficeFiles.h"
#include "OwnDisplayTests.h"
#include "TestDoubles.h"
#include "TestOffice.h"
#include "VisibleOfficeFixture.h"
#include "WaitFor.h"
#include "X11Clients.h"

#include "office/OfficeError.h"
#include "office/Settings.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordProcessor.h"
#include "office/WordSession.h"
#include "office/uno/UnoOffice.h"
#include "ports/DialogHost.h"
#include "ports/Environment.h"
#include "types/StartupProject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <unistd.h>

namespace quvena::testing {
namespace {

X11Display* g_display = nullptr;
bool g_windowManager = false;

const QString kStandardBar = QStringLiteral("private:resource/toolbar/standardbar");

using Windows = std::vector<office::UnoOfficeBackend::DocumentWindow>;

const office::UnoOfficeBackend::DocumentWindow* windowTitled(const Windows& windows, const QString& title) {
    for (const auto& window : windows)
        if (window.title == title)
            return &window;
    return nullptr;
}

class OfficeWindowsTest : public VisibleOfficeFixture {
protected:
    OfficeWindowsTest() : VisibleOfficeFixture(QStringLiteral("quvena_windows_test")) {}
    QString missingScreen() const override {
        return g_display && g_windowManager ? QString() : QStringLiteral("no X server with a window manager");
    }

    long officePid() const { return backend->startedOfficeProcessId(); }
    std::vector<X11Client> officeClients() { return g_display->clientsOf(officePid()); }
    // The office's windows the window manager shows (mapped, not minimised).
    std::vector<X11Client> shownOfficeClients() {
        std::vector<X11Client> shown;
        for (const X11Client& client : officeClients())
            if (client.wmState == 1)
                shown.push_back(client);
        return shown;
    }
    // The titles, bottom first, as one readable text.
    static std::string titles(const std::vector<X11Client>& clients) {
        QStringList result;
        for (const X11Client& client : clients)
            result << client.title;
        return result.join(QStringLiteral(" | ")).toStdString();
    }

    OfficeFiles files;
};

// A workbook and a report opened while hidden and shown later: each is an X window under the
// title its frame gives it, which is what the office's Window menu lists (a shown frame of the
// desktop with a title); each shows its tool bars; the report shown last is in front.
TEST_F(OfficeWindowsTest, DocumentsShownLaterAreTitledWindowsWithTheirBars) {
    app->openWorkbookCopy(files.writeWorkbook(QStringLiteral("项目.fods"), {QStringLiteral("参数")}));
    app->setVisible(true);
    auto word = backend->startWordProcessor();
    word->addDocument(files.writeDocument(QStringLiteral("报告模板.fodt"), {QStringLiteral("文字{gd}")}));
    word->setVisible(true);

    ASSERT_TRUE(waitFor([&] { return shownOfficeClients().size() == 2; })) << "two windows did not show";
    const Windows windows = backend->documentWindows();
    int shown = 0;
    for (const auto& window : windows) {
        if (!window.shown)
            continue;
        ++shown;
        SCOPED_TRACE(window.title.toStdString());
        EXPECT_TRUE(window.title.contains(QStringLiteral("LibreOffice")));
        EXPECT_TRUE(waitFor([&] {
            const auto clients = shownOfficeClients();
            return std::any_of(clients.begin(), clients.end(),
                               [&](const X11Client& client) { return client.title == window.title; });
        })) << "no window of the window manager has the frame's title";
        EXPECT_TRUE(window.bars.contains(kStandardBar)) << window.bars.join(u' ').toStdString();
    }
    EXPECT_EQ(shown, 2);
    const auto clients = shownOfficeClients();
    ASSERT_FALSE(clients.empty());
    EXPECT_TRUE(clients.back().title.contains(QStringLiteral("Writer"))) << clients.back().title.toStdString();
    EXPECT_TRUE(waitFor([&] { return g_display->activeWindow() == shownOfficeClients().back().window; }));
}

// What the user has open before the program starts: three workbooks of another program (the
// user's own), the first maximized, the second moved and made smaller.
struct UsersWindows {
    std::vector<X11Client> clients; // bottom first
    Windows frames;
};

// The program as the start-up runs it, on a connection of its own to the office: its
// messages scripted, no dialogs.
struct StartingProgram {
    explicit StartingProgram(office::OfficeBackend& backend) : excel(backend), word(backend) {}
    office::SpreadsheetSession excel;
    office::WordSession word;
    ScriptedMessages messages;
    office::NoDialogHost dialogs;
    office::Environment env{excel, word, office::Settings{}, messages, dialogs, programFolder()};
};

class StartUpOverTheUsersWindows : public OfficeWindowsTest {
protected:
    UsersWindows openUsersWindows() {
        user = attachingBackend();
        userApp = user->attachSpreadsheet();
        for (const char* name : {"甲.fods", "乙.fods", "丙.fods"})
            userApp->openWorkbookCopy(files.writeWorkbook(QString::fromUtf8(name), {QStringLiteral("参数")}));
        userApp->setVisible(true);
        EXPECT_TRUE(waitFor([&] { return shownOfficeClients().size() == 3; }));
        const auto clients = shownOfficeClients();
        if (clients.size() != 3)
            return {};
        g_display->maximize(clients[0].window);
        g_display->place(clients[1].window, 120, 90, 900, 600);
        EXPECT_TRUE(waitFor([&] {
            bool maximized = false;
            bool placed = false;
            for (const X11Client& client : shownOfficeClients()) {
                maximized = maximized || (client.window == clients[0].window && client.maximized());
                placed = placed || (client.window == clients[1].window && client.width == 900 && client.height == 600);
            }
            return maximized && placed;
        })) << "the window manager did not maximize and place the user's windows";
        QThread::msleep(300);
        return UsersWindows{shownOfficeClients(), backend->documentWindows()};
    }

    // Every window of the user as it was: mapped, in the same order, place, size, maximized
    // state and bars.
    void expectUnchanged(const UsersWindows& before, const std::vector<X11Client>& now) {
        std::vector<X11Client> users;
        for (const X11Client& client : now)
            if (std::any_of(before.clients.begin(), before.clients.end(),
                            [&](const X11Client& old) { return old.window == client.window; }))
                users.push_back(client);
        ASSERT_EQ(titles(users), titles(before.clients)) << "the user's windows are gone or in another order";
        const Windows frames = backend->documentWindows();
        for (size_t index = 0; index < users.size(); ++index) {
            const X11Client& was = before.clients[index];
            const X11Client& is = users[index];
            SCOPED_TRACE(was.title.toStdString());
            EXPECT_EQ(is.maximized(), was.maximized());
            EXPECT_EQ(is.x, was.x);
            EXPECT_EQ(is.y, was.y);
            EXPECT_EQ(is.width, was.width);
            EXPECT_EQ(is.height, was.height);
            const auto* frameWas = windowTitled(before.frames, was.title);
            const auto* frameIs = windowTitled(frames, was.title);
            ASSERT_TRUE(frameWas && frameIs);
            EXPECT_EQ(frameIs->bars, frameWas->bars);
        }
    }

    std::unique_ptr<office::UnoOfficeBackend> user;
    std::shared_ptr<office::Spreadsheet> userApp;
};

// The start-up dialog over the user's workbooks: while it shows, the user's windows stay and
// the new workbook does not show; after 确定 (or the dialog's close box) the new workbook is in
// front and active, titled and with its bars, and the user's windows are as they were.
TEST_F(StartUpOverTheUsersWindows, LeavesThemAsTheyWereAndPutsTheNewWorkbookInFront) {
    for (const bool confirmed : {true, false}) {
        SCOPED_TRACE(confirmed ? "确定" : "close box");
        const UsersWindows before = openUsersWindows();
        ASSERT_EQ(before.clients.size(), 3u);

        // The program is the test's own connection to the office: the user's windows are
        // another's, it has neither opened nor hidden them.
        StartingProgram program(*backend);
        types::OpenStartupProject(program.env);
        QThread::msleep(500);
        EXPECT_EQ(titles(shownOfficeClients()), titles(before.clients)) << "the start-up changed the user's windows";

        if (confirmed)
            types::ConfirmStartupType(program.env, QStringLiteral("设立"), [] {});
        else
            types::AbandonStartupProject(program.env);
        ASSERT_TRUE(waitFor([&] { return shownOfficeClients().size() == 4; })) << "the new workbook did not show";
        ASSERT_TRUE(waitFor([&] { return g_display->activeWindow() == shownOfficeClients().back().window; }))
            << "the new workbook is not the active window";
        const auto now = shownOfficeClients();
        const X11Client& newWorkbook = now.back();
        EXPECT_TRUE(std::none_of(before.clients.begin(), before.clients.end(),
                                 [&](const X11Client& old) { return old.window == newWorkbook.window; }))
            << "not the new workbook in front: " << newWorkbook.title.toStdString();
        EXPECT_TRUE(newWorkbook.title.contains(QStringLiteral("LibreOffice Calc"))) << newWorkbook.title.toStdString();
        const auto* frame = windowTitled(backend->documentWindows(), newWorkbook.title);
        ASSERT_TRUE(frame);
        EXPECT_TRUE(frame->bars.contains(kStandardBar)) << frame->bars.join(u' ').toStdString();
        expectUnchanged(before, now);

        backend->closeAllDocuments();
        ASSERT_TRUE(waitFor([&] { return shownOfficeClients().empty(); }));
    }
}

// The user's office as LibreOffice comes up without a document: its Start Center alone shows.
// The program attaches to it as to any office of the user's.
class StartUpOverTheStartCenter : public ::testing::Test {
protected:
    void SetUp() override {
        if (!g_display || !g_windowManager)
            GTEST_SKIP() << "no X server with a window manager";
        // A pipe of each test's own: the office of the test before may still be going.
        static int started = 0;
        pipeName = QStringLiteral("quvena_start_center_test_%1_%2").arg(getpid()).arg(++started);
        // The office program itself, not its launcher, so that the test can end it.
        office.setProgram(QStringLiteral("/usr/lib/libreoffice/program/soffice.bin"));
        office.setArguments({QStringLiteral("-env:UserInstallation=") + seedOfficeProfile(profile.path()),
                             QStringLiteral("--norestore"), QStringLiteral("--nologo"), QStringLiteral("--nolockcheck"),
                             QStringLiteral("--accept=pipe,name=%1;urp;StarOffice.ComponentContext").arg(pipeName)});
        office.start();
        ASSERT_TRUE(office.waitForStarted());
        ASSERT_TRUE(waitFor([&] { return shownClients().size() == 1; })) << "no Start Center: " << titles();
        startCenter = shownClients().front();
        office::UnoOfficeOptions options;
        options.pipeName = pipeName;
        backend = office::makeUnoOfficeBackend(options);
        // The Start Center may show before the office listens on its pipe; the start-up would
        // then start an office of its own.
        ASSERT_TRUE(waitFor([&] {
            try {
                return backend->attachSpreadsheet() != nullptr;
            } catch (const office::OfficeError&) {
                return false;
            }
        })) << "the office does not listen";
    }
    void TearDown() override {
        if (backend) {
            try {
                backend->closeAllDocuments();
            } catch (const office::OfficeError&) {
            }
        }
        backend.reset();
        office.kill();
        office.waitForFinished(10000);
        // A killed office leaves its pipe's socket in the temporary folder.
        QFile::remove(QDir::temp().filePath(QStringLiteral("OSL_PIPE_%1_%2").arg(getuid()).arg(pipeName)));
    }

    std::vector<X11Client> shownClients() {
        std::vector<X11Client> shown;
        for (const X11Client& client : g_display->clientsOf(office.processId()))
            if (client.wmState == 1)
                shown.push_back(client);
        return shown;
    }
    std::string frameTitles() {
        QStringList result;
        try {
            for (const auto& frame : backend->documentWindows())
                result << frame.title + (frame.shown ? QStringLiteral(" (shown)") : QStringLiteral(" (hidden)"));
        } catch (const office::OfficeError& error) {
            result << error.message();
        }
        return result.join(QStringLiteral(" | ")).toStdString();
    }
    std::string titles() {
        QStringList result;
        for (const X11Client& client : shownClients())
            result << client.title;
        return result.join(QStringLiteral(" | ")).toStdString();
    }

    void startUp(bool confirmed);

    QString pipeName;
    QTemporaryDir profile;
    QProcess office;
    X11Client startCenter;
    std::unique_ptr<office::UnoOfficeBackend> backend;
};

// The start-up over an office that shows only its Start Center: while the dialog shows, the
// Start Center stays and nothing else shows; after 确定 (or the dialog's close box) the new
// workbook is in front and active, titled and with its bars, in a window of its own, and the
// Start Center is still there as it was, so that the user finds the office as they left it.
void StartUpOverTheStartCenter::startUp(bool confirmed) {
    StartingProgram program(*backend);
    types::OpenStartupProject(program.env);
    QThread::msleep(500);
    ASSERT_EQ(shownClients().size(), 1u) << "the start-up showed or hid a window: " << titles();
    EXPECT_EQ(shownClients().front().window, startCenter.window);

    if (confirmed)
        types::ConfirmStartupType(program.env, QStringLiteral("设立"), [] {});
    else
        types::AbandonStartupProject(program.env);
    ASSERT_TRUE(waitFor([&] { return shownClients().size() == 2; }))
        << "the new workbook did not show: " << titles() << "; the office's frames: " << frameTitles();
    ASSERT_TRUE(waitFor([&] { return g_display->activeWindow() == shownClients().back().window; }))
        << "the new workbook is not the active window";
    const auto now = shownClients();
    const X11Client& newWorkbook = now.back();
    EXPECT_NE(newWorkbook.window, startCenter.window);
    EXPECT_TRUE(newWorkbook.title.contains(QStringLiteral("LibreOffice Calc"))) << newWorkbook.title.toStdString();
    const Windows frames = backend->documentWindows();
    const auto* frame = windowTitled(frames, newWorkbook.title);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->shown);
    EXPECT_TRUE(frame->bars.contains(kStandardBar)) << frame->bars.join(u' ').toStdString();
    EXPECT_EQ(program.messages.texts, QStringList());

    const X11Client& stillThere = now.front();
    EXPECT_EQ(stillThere.window, startCenter.window);
    EXPECT_EQ(stillThere.title, startCenter.title);
    EXPECT_EQ(stillThere.x, startCenter.x);
    EXPECT_EQ(stillThere.y, startCenter.y);
    EXPECT_EQ(stillThere.width, startCenter.width);
    EXPECT_EQ(stillThere.height, startCenter.height);
    EXPECT_EQ(frames.size(), 2u);
}

TEST_F(StartUpOverTheStartCenter, ConfirmedPutsTheNewWorkbookInFrontAndLeavesTheStartCenter) {
    startUp(true);
}

TEST_F(StartUpOverTheStartCenter, TheCloseBoxPutsTheNewWorkbookInFrontAndLeavesTheStartCenter) {
    startUp(false);
}

} // namespace
} // namespace quvena::testing

// The tests run on an X server of their own with openbox; where either cannot be started they
// are skipped.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return quvena::testing::runTestsOnOwnDisplay("office window tests", quvena::testing::g_display,
                                                 quvena::testing::g_windowManager,
                                                 [] { quvena::testing::TestOffice::shutDown(); });
}
