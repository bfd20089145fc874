/*
 * Drives the tool window through its toolbar actions, popup menu, mouse releases and close
 * requests, and checks what reaches a fake office, the scripted messages and the dialog registry.
 * A test builds a GuiHarness, prepares the office or the answers, and then creates the window,
 * which already attaches to the office while it is being set up; counters are therefore read or
 * cleared after that. Failures are brought in by handing the window another function that binds
 * commands to procedures. Further tests cover the place on the screen, the manual, tooltips, and
 * leaving by the menu, the close box or the end of the session.
 */
#include "app/ToolWindow.h"
#include "app/WindowPlace.h"

#include "GuiHarness.h"
#include "office/OfficeError.h"
#include "office/Settings.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::DialogId;
using office::MessageAnswer;

namespace {

// Looks an action up by object name, hidden ones included. It gives nullptr for an unknown name,
// and callers mostly use the result at once, so a renamed action has to be renamed in the tests
// too.
QAction* toolbarAction(app::ToolWindow& window, const QString& name) {
    for (QAction* action : window.toolBar()->actions())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

// findChild searches the whole tree below the popup menu, so items of the submenus are found by
// name just like those at the top level.
QAction* menuAction(app::ToolWindow& window, const QString& name) {
    return window.popupMenu()->findChild<QAction*>(name);
}

// A menu text without its mnemonic ("项目(&F)" → "项目"): the caption of the table.
QString withoutMnemonic(const QString& text) {
    // Matches an ampersand with one digit or capital letter in brackets: "打印(&P)" becomes "打印".
    // Built once, as the pattern does not change between calls.
    static const QRegularExpression mnemonic(QStringLiteral("\\(&[0-9A-Z]\\)"));
    return QString(text).remove(mnemonic);
}

// Gives the names in menu order. Actions without a name, such as those that open a submenu, appear
// as empty strings and so keep their position in the list.
QStringList actionNames(QMenu* menu) {
    QStringList names;
    for (QAction* action : menu->actions())
        names << action->objectName();
    return names;
}

TEST(ToolWindow, IsTheSmallAlwaysOnTopWindowWithItsToolbar) {
    GuiHarness harness;
    app::ToolWindow window(harness.env, &harness.dialogs);
    EXPECT_EQ(window.objectName(), u"Form2");
    EXPECT_EQ(window.windowTitle(), u"Quvena验资系统 Ver 2.0");
    EXPECT_TRUE(window.windowFlags() & Qt::WindowStaysOnTopHint);
    // An ordinary window, so that the desktop lists it (desktop_x11_tests check what it sees).
    EXPECT_EQ(window.windowFlags() & Qt::WindowType_Mask, Qt::Window);
    // With no place saved: at the lower right of the screen, not over the office's bars.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // The same function that computes the place gives the expected value, so the two checks below
    // make sure independently that it lies in the lower right quarter.
    EXPECT_EQ(window.pos(), app::defaultToolWindowPlace(window.frameGeometry().size(), {screen}));
    EXPECT_GT(window.x(), screen.center().x());
    EXPECT_GT(window.y(), screen.center().y());
    EXPECT_GE(window.width(), 199);
    EXPECT_EQ(window.height(), 30);
    ASSERT_EQ(window.toolBar()->objectName(), u"tbToolBar");
    EXPECT_EQ(window.toolBar()->iconSize(), QSize(16, 16));

    // The order counts, and buttons that are hidden are listed as well.
    const QStringList expected{"xj",   "dk",   "xzm",      "yzlx",           "zjys", "scys",    "zjxj1", "Cut",
                               "sdlk", "tcxh", "button11", "zhuyaogongneng", "tz",   "bangzhu", "kstz"};
    QStringList names;
    for (QAction* action : window.toolBar()->actions())
        names << action->objectName();
    EXPECT_EQ(names, expected);
    // Eight of the fifteen buttons have a command and are shown; the other seven exist but stay
    // hidden.
    const QStringList withCommand{"xj", "dk", "yzlx", "zjys", "sdlk", "zhuyaogongneng", "bangzhu", "kstz"};
    for (QAction* action : window.toolBar()->actions()) {
        const std::string name = action->objectName().toStdString();
        EXPECT_EQ(action->isVisible(), withCommand.contains(action->objectName())) << name;
        if (withCommand.contains(action->objectName())) {
            EXPECT_TRUE(action->isEnabled()) << name;
        }
        // button11 is the one button without a picture. QAction::toolTip() falls back to the text
        // when no tooltip was set, so either result means that it has none of its own.
        if (action->objectName() == u"button11") {
            EXPECT_TRUE(action->icon().isNull());
            EXPECT_TRUE(action->toolTip().isEmpty() || action->toolTip() == action->text());
        } else {
            EXPECT_FALSE(action->icon().isNull()) << name;
            // QIcon does not enlarge a picture, so a source smaller than 16 by 16 would show here
            // as a smaller pixmap.
            EXPECT_EQ(action->icon().pixmap(16, 16).size(), QSize(16, 16)) << name;
        }
    }
    EXPECT_EQ(toolbarAction(window, "tz")->toolTip(), u"快速跳转");
    EXPECT_EQ(toolbarAction(window, "kstz")->toolTip(), u"快速跳转");
    EXPECT_EQ(toolbarAction(window, "scys")->toolTip(), u"预留按钮 暂无效！");
}

TEST(ToolWindow, OpensWithoutARunningOfficeAndWithoutAMessage) {
    GuiHarness harness;
    app::ToolWindow window(harness.env, &harness.dialogs);
    window.show();
    // One attempt to attach covers both building and showing the window. When it finds no office,
    // none is started and nothing is said.
    EXPECT_EQ(harness.backend.attachCalls, 1);
    EXPECT_FALSE(harness.backend.running);
    EXPECT_TRUE(harness.messages.shown.empty());
}

TEST(ToolWindow, AButtonWithoutACommandStillAttachesAndDoesNothingElse) {
    // A new harness for each key, so that calls, messages and dialogs of one button cannot count
    // for the next.
    for (const char* key : {"xzm", "scys", "zjxj1", "Cut", "tcxh", "tz", "button11"}) {
        GuiHarness harness;
        FakeSpreadsheet& office = harness.runningOfficeWithProject();
        app::ToolWindow window(harness.env, &harness.dialogs);
        // Building the window has already attached and may have called the office, so the count is
        // taken and the calls are cleared right before the button is used.
        const int attachesBefore = harness.backend.attachCalls;
        office.calls.clear();
        // These buttons are hidden and could not be clicked; trigger() still reaches their
        // handler.
        toolbarAction(window, key)->trigger();
        EXPECT_EQ(harness.backend.attachCalls, attachesBefore + 1) << key;
        EXPECT_TRUE(office.calls.isEmpty()) << key;
        EXPECT_FALSE(window.popupMenu()->isVisible()) << key;
        for (DialogId dialog : {DialogId::VerificationType, DialogId::About})
            EXPECT_FALSE(harness.dialogs.isOpen(dialog)) << key;
        EXPECT_TRUE(harness.messages.shown.empty()) << key;
    }
}

TEST(ToolWindow, NewAndOpenFromTheToolbarShowTheOffice) {
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    office.visible = false;
    app::ToolWindow window(harness.env, &harness.dialogs);
    toolbarAction(window, "xj")->trigger();
    // The harness's project is the first workbook, the new one the second.
    EXPECT_EQ(office.workbookCount(), 2);
    EXPECT_TRUE(office.visible);
    // The handler's own Visible step follows the command's.
    EXPECT_EQ(office.calls.count(u"setVisible true"), 2);

    // Hidden again, with the calls cleared, so that the two Visible steps counted below belong to
    // the open command alone.
    office.visible = false;
    office.calls.clear();
    toolbarAction(window, "dk")->trigger();
    EXPECT_EQ(office.openDialogShown, 1);
    EXPECT_EQ(office.calls.count(u"setVisible true"), 2);
    EXPECT_TRUE(office.visible);
}

TEST(ToolWindow, TheTypeButtonOpensOneForm4) {
    GuiHarness harness;
    harness.runningOfficeWithProject();
    app::ToolWindow window(harness.env, &harness.dialogs);
    toolbarAction(window, "yzlx")->trigger();
    QWidget* first = harness.dialogs.instance(DialogId::VerificationType);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->objectName(), u"Form4");
    toolbarAction(window, "yzlx")->trigger();
    // The same pointer shows that the second request reused the open dialog instead of building
    // another.
    EXPECT_EQ(harness.dialogs.instance(DialogId::VerificationType), first);
}

TEST(ToolWindow, AMouseReleaseOnTheSurfaceOpensThePopupAtThePointer) {
    // Any of the three buttons opens the menu, so it does not depend on the right button as an
    // ordinary context menu does.
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        GuiHarness harness;
        app::ToolWindow window(harness.env, &harness.dialogs);
        // High on the screen, where the whole menu fits below the pointer (from the window's
        // first place, at the lower right, it opens upwards to stay on the screen).
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        window.move(screen.topLeft() + QPoint(100, 60));
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // The window is 30 pixels high, so this point lies close to its lower edge, on the surface
        // outside the toolbar.
        const QPoint at(40, 28);
        // No press comes before it: the release alone has to open the menu.
        QTest::mouseRelease(&window, button, Qt::NoModifier, at);
        EXPECT_TRUE(window.popupMenu()->isVisible()) << int(button);
        EXPECT_EQ(window.popupMenu()->pos(), window.mapToGlobal(at)) << int(button);
        // Closed first, otherwise the check after the second release would still see this menu.
        window.popupMenu()->hide();
        // On the toolbar's own area it is no release on the surface.
        QTest::mouseRelease(&window, button, Qt::NoModifier, QPoint(window.width() - 3, 10));
        // QTest hands the event straight to the window even where the toolbar lies, so the window
        // has to tell by the position that this release is not for it.
        EXPECT_FALSE(window.popupMenu()->isVisible()) << int(button);
    }
}

TEST(ToolWindow, TheMainMenuButtonOpensThePopup) {
    GuiHarness harness;
    app::ToolWindow window(harness.env, &harness.dialogs);
    window.show();
    toolbarAction(window, "zhuyaogongneng")->trigger();
    // The menu is still open after trigger() has returned, so the command must not wait for the
    // menu to close. A version that blocked would hang the test here.
    EXPECT_TRUE(window.popupMenu()->isVisible());
    // An open popup takes the mouse and keyboard input of the whole application, so none is left
    // behind for the next test.
    window.popupMenu()->hide();
}

TEST(ToolWindow, ThePopupMenuHoldsEveryItemInOrder) {
    GuiHarness harness;
    app::ToolWindow window(harness.env, &harness.dialogs);
    QMenu* menu = window.popupMenu();
    EXPECT_EQ(menu->objectName(), u"AADD");
    EXPECT_EQ(menu->title(), u"BIAN");
    // The three empty names at positions 0, 3 and 5 are the submenus; their identity is checked
    // separately below. Separators have names and appear under them.
    EXPECT_EQ(actionNames(menu), (QStringList{"", "f1(1)", "gncd(1)", "", "fgt3", "", "fgt4", "dy(1)", "fgt6(15)",
                                              "help(0)", "fgt61(16)", "gy(13)", "fgt7(17)", "dc(14)", "gs(1)"}));
    auto* project = menu->findChild<QMenu*>("xiangm");
    auto* refresh = menu->findChild<QMenu*>("cssx");
    auto* protection = menu->findChild<QMenu*>("cxbh");
    // The pointers are used from here on, so a missing submenu has to end the test.
    ASSERT_TRUE(project && refresh && protection);
    EXPECT_EQ(menu->actions().at(0), project->menuAction());
    EXPECT_EQ(menu->actions().at(3), refresh->menuAction());
    EXPECT_EQ(menu->actions().at(5), protection->menuAction());
    EXPECT_EQ(withoutMnemonic(project->title()), u"项目");
    EXPECT_EQ(withoutMnemonic(refresh->title()), u"刷新");
    EXPECT_EQ(withoutMnemonic(protection->title()), u"撤销保护");
    // The number in a name is not its position: 新建项目(10) stands between (5) and (6). Lookups
    // therefore go by name, not by index.
    EXPECT_EQ(actionNames(project),
              (QStringList{"新建项目(0)", "新建项目(1)", "新建项目(2)", "新建项目(3)", "新建项目(4)", "新建项目(5)",
                           "新建项目(10)", "新建项目(6)", "新建项目(7)", "新建项目(8)", "新建项目(9)"}));
    EXPECT_EQ(actionNames(refresh), (QStringList{"slbg(0)", "slbg(1)", "slbg(2)", "slbg(3)", "slbg(4)", "slbg(5)",
                                                 "slbg(6)", "yu", "yds(1)"}));
    EXPECT_EQ(actionNames(protection), (QStringList{"gzb(1)", "gzb(2)"}));

    // Compared exactly once the mnemonic is removed, so the trailing spaces of help(0) are part of
    // the expected text.
    const std::vector<std::pair<const char16_t*, const char16_t*>> captions{
        {u"新建项目(0)", u"新建项目"},
        {u"新建项目(1)", u"打开文件"},
        {u"新建项目(2)", u"资料清单"},
        {u"新建项目(4)", u"选择验资表"},
        {u"新建项目(5)", u"检查数据"},
        {u"新建项目(10)", u"生成全套资料"},
        {u"新建项目(7)", u"取号"},
        {u"新建项目(8)", u"登记"},
        {u"新建项目(9)", u"报告登记簿"},
        {u"slbg(0)", u"设立报告"},
        {u"slbg(3)", u"减资报告"},
        {u"slbg(4)", u"分期与增资"},
        {u"slbg(5)", u"分期非首次"},
        {u"slbg(6)", u"资本公积增资"},
        {u"yds(1)", u"业务约定书"},
        {u"gzb(1)", u"工作表"},
        {u"gzb(2)", u"工作簿"},
        {u"dy(1)", u"打印"},
        {u"help(0)", u"帮助            "},
        {u"gy(13)", u"关于......"},
        {u"dc(14)", u"退出"},
        {u"gncd(1)", u"菜单"},
        {u"gs(1)", u"gongshi"},
    };
    for (const auto& [name, caption] : captions) {
        QAction* action = menuAction(window, QString::fromUtf16(name));
        ASSERT_TRUE(action) << QString::fromUtf16(name).toStdString();
        EXPECT_EQ(withoutMnemonic(action->text()), QString::fromUtf16(caption));
    }
    for (const char16_t* separator :
         {u"新建项目(3)", u"f1(1)", u"yu", u"fgt3", u"fgt4", u"fgt6(15)", u"fgt61(16)", u"fgt7(17)"})
        EXPECT_TRUE(menuAction(window, QString::fromUtf16(separator))->isSeparator());
    // Visibility is a property of the action itself, so it can be checked without opening the
    // menu. These two exist under their names but are not offered to the user.
    EXPECT_FALSE(menuAction(window, "gncd(1)")->isVisible());
    EXPECT_FALSE(menuAction(window, "gs(1)")->isVisible());
    EXPECT_FALSE(menuAction(window, "gs(1)")->isEnabled());
    EXPECT_TRUE(menuAction(window, "slbg(3)")->isVisible());
}

TEST(ToolWindow, TheMenuRunsItsCommands) {
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    app::ToolWindow window(harness.env, &harness.dialogs);
    menuAction(window, "新建项目(0)")->trigger();
    EXPECT_EQ(office.workbookCount(), 2);
    menuAction(window, "新建项目(1)")->trigger();
    EXPECT_EQ(office.openDialogShown, 1);
    menuAction(window, "新建项目(2)")->trigger(); // no document template: ends silently
    // Word was already there when the missing template ended the command, so one instance is
    // counted even though no document came of it.
    EXPECT_EQ(harness.backend.wordInstances.size(), 1u);
    EXPECT_TRUE(harness.messages.shown.empty());
}

TEST(ToolWindow, ExitAnsweredNoKeepsEverythingAndYesReleasesOnlyTheReferences) {
    // The menu item and the close box must lead to the same question and the same outcome, so the
    // whole sequence runs once for each.
    enum class Path { Menu, CloseBox };
    for (Path path : {Path::Menu, Path::CloseBox}) {
        GuiHarness harness;
        FakeSpreadsheet& office = harness.runningOfficeWithProject();
        // Input that was never saved. The end of the test looks for it again, to show that leaving
        // the program did not touch the workbook.
        office.activeWorkbook().sheet("slzz").putText("B2", "未保存的输入");
        app::ToolWindow window(harness.env, &harness.dialogs);
        window.show();
        harness.dialogs.show(DialogId::About);
        QSignalSpy exited(&window, &app::ToolWindow::exitConfirmed);
        auto requestExit = [&] {
            if (path == Path::Menu)
                menuAction(window, "dc(14)")->trigger();
            else
                window.close();
        };

        // The answer has to be in place before the request, because the scripted message box
        // replies at once instead of waiting for a user.
        harness.messages.answers = {MessageAnswer::No};
        requestExit();
        // Asserted rather than expected, since shown[0] is read next.
        ASSERT_EQ(harness.messages.shown.size(), 1u);
        EXPECT_EQ(harness.messages.shown[0].text, u"是否退出Quvena验资系统？");
        EXPECT_EQ(harness.messages.shown[0].title, u"退出");
        EXPECT_EQ(harness.messages.shown[0].icon, office::MessageIcon::Question);
        EXPECT_EQ(harness.messages.shown[0].buttons, office::MessageButtons::YesNo);
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(exited.count(), 0);
        // After No the session still holds its reference to the office, and the open About dialog
        // stays open.
        EXPECT_FALSE(harness.excel.isEmpty());
        EXPECT_TRUE(harness.dialogs.isOpen(DialogId::About));

        // Taken after the refused exit: the confirmed one must not add a single call to the
        // office, so it is neither closed nor hidden nor saved.
        const QStringList callsBefore = office.calls;
        harness.messages.answers = {MessageAnswer::Yes};
        requestExit();
        EXPECT_EQ(harness.messages.shown.size(), 2u);
        EXPECT_FALSE(window.isVisible());
        EXPECT_EQ(exited.count(), 1);
        // Leaving empties the session's references and closes the dialogs; the office itself runs
        // on.
        EXPECT_TRUE(harness.excel.isEmpty());
        EXPECT_FALSE(harness.dialogs.isOpen(DialogId::About));
        // The office, its workbook and the unsaved input are as they were.
        EXPECT_EQ(office.calls, callsBefore);
        EXPECT_TRUE(office.visible);
        EXPECT_EQ(office.workbookCount(), 1);
        EXPECT_EQ(office.activeWorkbook().sheet("slzz").cell("B2").value.text, u"未保存的输入");
    }
}

TEST(ToolWindow, HelpOpensTheManualOfTheProgramFolderOnlyWhenItIsThere) {
    GuiHarness harness;
    QTemporaryDir folder;
    harness.env.programFolder = folder.path();
    app::ToolWindow window(harness.env, &harness.dialogs);
    QList<QUrl> opened;
    // Takes the place of the desktop's opener, so no browser starts. Returning true tells the
    // window that the manual was shown, so it looks for no other way.
    window.setUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });

    // The folder has no manual yet. Both ways to the help then end without an opener call and
    // without a message.
    toolbarAction(window, "bangzhu")->trigger();
    menuAction(window, "help(0)")->trigger();
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(harness.messages.shown.empty());

    // The manual is created while the window already exists, so the window has to look for the
    // file at each request and not once when it is built.
    ASSERT_TRUE(QDir(folder.path()).mkpath("help"));
    QFile manual(folder.filePath("help/index.html"));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("<html></html>");
    manual.close();
    toolbarAction(window, "bangzhu")->trigger();
    menuAction(window, "help(0)")->trigger();
    // One address from the toolbar and one from the menu.
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0], QUrl::fromLocalFile(folder.filePath("help/index.html")));
}

// Without a program of the desktop for the manual, the office shows it; without that either,
// the user is told.
TEST(ToolWindow, HelpWithoutABrowserShowsTheManualInTheOfficeOrSaysWhyNot) {
    GuiHarness harness;
    QTemporaryDir folder;
    harness.env.programFolder = folder.path();
    ASSERT_TRUE(QDir(folder.path()).mkpath("help"));
    const QString manual = folder.filePath("help/index.html");
    QFile file(manual);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<html></html>");
    file.close();
    app::ToolWindow window(harness.env, &harness.dialogs);
    // Returning false means that the desktop has no program for the manual, which sends the window
    // on to the office.
    window.setUrlOpener([](const QUrl&) { return false; });

    window.openHelp(); // the office cannot load it either
    ASSERT_EQ(harness.messages.shown.size(), 1u);
    // The message names the full path, so that the user can open the file by other means.
    EXPECT_EQ(harness.messages.shown[0].text, "本机没有可以显示帮助的程序。帮助文件：\n" + manual);

    // From now on the fake office can load this path as a document, so the same request succeeds
    // at its second stage.
    harness.backend.documentTemplates.insert(manual, FakeDocument{});
    window.openHelp();
    // Still the one message from before: once the office shows the manual, there is nothing to
    // explain.
    EXPECT_EQ(harness.messages.shown.size(), 1u);
    ASSERT_NE(harness.backend.lastWord(), nullptr);
    EXPECT_TRUE(harness.backend.lastWord()->documentAdded);
    EXPECT_TRUE(harness.backend.lastWord()->visible);
}

// The window opens where the user last left it, not over the office's formula bar; a place off
// every screen (a screen unplugged since) is brought back onto one.
TEST(ToolWindow, OpensWhereTheUserLeftItAndStaysOnTheScreen) {
    GuiHarness harness;
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    {
        // The block destroys this window before the next is built, so the place can only reach the
        // second one through the saved settings.
        app::ToolWindow window(harness.env, &harness.dialogs);
        window.show();
        window.move(screen.left() + 500, screen.top() + 300);
        // The place may be written some time after the move, so the test waits up to three
        // seconds. A null point means here that nothing is saved yet, which is why a place left
        // over from earlier would end the wait too soon.
        EXPECT_TRUE(QTest::qWaitFor([] { return app::savedToolWindowPlace({}) != QPoint(); }, 3000));
    }
    {
        app::ToolWindow window(harness.env, &harness.dialogs);
        // The window is not shown at this point: the saved place is applied while it is being
        // built.
        EXPECT_EQ(window.pos(), QPoint(screen.left() + 500, screen.top() + 300));
    }
    // Far beyond the lower right corner, as if saved on a screen that is gone.
    app::saveToolWindowPlace(screen.bottomRight() + QPoint(3000, 3000));
    app::ToolWindow window(harness.env, &harness.dialogs);
    EXPECT_TRUE(screen.contains(window.frameGeometry())) << window.x() << "," << window.y();
    // The settings file outlives this test. Without the removal, a later window would open at the
    // saved place, and the test for the first place would fail.
    QSettings(office::Settings::settingsFilePath(), QSettings::IniFormat).remove("window/ToolWindowPlace");
}

// The first place: the lower right of the primary screen's work area, clear of the bars of a
// maximised office window (menus, toolbars and formula bar above; scroll bar and sidebar at the
// right; sheet tabs and status bar below), the window manager's frame included (openbox: one
// pixel at the sides and below, 20 above); always wholly on that screen.
TEST(ToolWindowPlace, TheFirstPlaceIsTheLowerRightClearOfTheOfficesBars) {
    const QSize window(262, 30);
    // With this frame the window of 262 by 30 takes up 264 by 51 pixels.
    const QMargins frame(1, 20, 1, 1);
    struct Case {
        const char* what;
        QList<QRect> screens;
    };
    // The first rectangle of each list is the primary screen. The cases move its origin away from
    // zero and put a second screen beside it, so a calculation that uses only width and height, or
    // the union of the screens, would fail.
    const std::vector<Case> cases{
        {"1600x1000", {QRect(0, 0, 1600, 1000)}},
        {"a panel below", {QRect(0, 0, 1600, 960)}},
        {"a panel above and a second screen", {QRect(0, 40, 1920, 1040), QRect(-1280, 0, 1280, 1024)}},
        {"a second screen on the left, primary first", {QRect(1280, 0, 1600, 1000), QRect(0, 0, 1280, 1024)}},
    };
    for (const Case& c : cases) {
        const QRect screen = c.screens.front();
        // The place is that of the frame's top-left corner.
        const QRect framed(app::defaultToolWindowPlace(window, c.screens), window.grownBy(frame));
        EXPECT_TRUE(screen.contains(framed)) << c.what;
        // The office's bars at the top of a maximised window end about 130 pixels down; the
        // scroll bar and sidebar take the last 65 at the right, the sheet tabs and status bar the
        // last 55 at the bottom.
        EXPECT_GE(framed.top(), screen.top() + 130) << c.what;
        // QRect::right() is the last pixel inside. For 1600x1000 the frame's right edge may lie
        // from 1479 to 1534 and its bottom edge from 879 to 944, so the place itself lies between
        // (1216, 829) and (1271, 894).
        EXPECT_LE(framed.right(), screen.right() - 65) << c.what;
        EXPECT_LE(framed.bottom(), screen.bottom() - 55) << c.what;
        // Near the corner, not merely somewhere clear.
        EXPECT_GE(framed.right(), screen.right() - 120) << c.what;
        EXPECT_GE(framed.bottom(), screen.bottom() - 120) << c.what;
    }
    // A screen too small for the margins keeps the window on it all the same; no screen: origin.
    const QRect tiny(100, 50, 300, 90);
    // The screen is only 90 pixels high, less than the 130 kept free at the top elsewhere. To stay
    // on it, the window's x must lie from 100 to 138 and its y from 50 to 110. The frame is left
    // out of this check.
    EXPECT_TRUE(tiny.contains(QRect(app::defaultToolWindowPlace(window, {tiny}), window)));
    EXPECT_EQ(app::defaultToolWindowPlace(window, {}), QPoint());
}

// The user works in another window (the office): hovering a button shows its tooltip anyway.
TEST(ToolWindow, TooltipsShowWhileAnotherWindowIsActive) {
    GuiHarness harness;
    app::ToolWindow window(harness.env, &harness.dialogs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A plain window of the same program plays the part of the office; what matters is that it
    // takes the activation away.
    QWidget office;
    office.setGeometry(700, 300, 300, 200);
    office.show();
    office.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&office));
    // The condition under test. Qt by default shows tooltips only in the active window; a window
    // has to ask for them with WA_AlwaysShowToolTips.
    ASSERT_FALSE(window.isActiveWindow());

    QWidget* button = window.toolBar()->widgetForAction(toolbarAction(window, "kstz"));
    ASSERT_NE(button, nullptr);
    // Two moves one pixel apart, so the button sees a movement even if the pointer already rests
    // at its centre.
    QTest::mouseMove(button, button->rect().center());
    QTest::mouseMove(button, button->rect().center() + QPoint(1, 1));
    // Qt shows a tooltip after a short delay, so the test polls for it.
    EXPECT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 3000));
    EXPECT_EQ(QToolTip::text(), u"快速跳转");
    // The tooltip belongs to the whole application and is hidden so that it does not reach into
    // later tests.
    QToolTip::hideText();
}

TEST(ToolWindow, AboutIsOneModelessDialogThatItsButtonReleases) {
    GuiHarness harness;
    app::ToolWindow window(harness.env, &harness.dialogs);
    menuAction(window, "gy(13)")->trigger();
    QWidget* about = harness.dialogs.instance(DialogId::About);
    ASSERT_TRUE(about);
    EXPECT_EQ(about->objectName(), u"gy");
    EXPECT_EQ(about->windowTitle(), u"关于 ");
    // Not modal, so the toolbar and the office can be used while it is open.
    EXPECT_FALSE(about->isModal());
    QStringList labels;
    for (QLabel* label : about->findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(u"Quvena验资系统"));
    EXPECT_TRUE(labels.contains(u"Ver 2.0"));
    auto* logo = about->findChild<QLabel*>("Picture1");
    ASSERT_TRUE(logo);
    EXPECT_FALSE(logo->pixmap().isNull());
    // The name has to match from start to end, with a single digit after Line. QLabel is a QFrame
    // too, so the name and not the class separates the lines from the labels.
    EXPECT_EQ(about->findChildren<QFrame*>(QRegularExpression("^Line\\d$")).size(), 9);
    auto* ok = about->findChild<QPushButton*>("cmdOK");
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->text(), u"确定(&O)");

    // A mark on this instance. A dialog built later could be given the same address, so comparing
    // pointers would not prove that it is a new one.
    about->setProperty("first", true);
    menuAction(window, "gy(13)")->trigger();
    EXPECT_EQ(harness.dialogs.instance(DialogId::About), about);
    ok->click();
    // The registry lets go of the dialog at the click, before the widget itself is deleted.
    EXPECT_FALSE(harness.dialogs.isOpen(DialogId::About));
    // Runs the pending deletions, so that the old dialog is really gone before the next is
    // requested.
    GuiHarness::flushDeletions();
    menuAction(window, "gy(13)")->trigger();
    ASSERT_TRUE(harness.dialogs.instance(DialogId::About));
    // The mark is missing, so the dialog was built anew and not brought back.
    EXPECT_FALSE(harness.dialogs.instance(DialogId::About)->property("first").isValid());
}

TEST(ToolWindow, ADialogNotBuiltYetShowsNothing) {
    GuiHarness harness;
    harness.runningOfficeWithProject();
    // A factory may return nullptr. The registry must then neither count the dialog as open nor
    // keep an entry for it.
    harness.dialogs.setFactory(DialogId::SheetSelection, [](office::Environment&) -> QWidget* { return nullptr; });
    harness.dialogs.show(DialogId::SheetSelection);
    EXPECT_FALSE(harness.dialogs.isOpen(DialogId::SheetSelection));
    EXPECT_EQ(harness.dialogs.instance(DialogId::SheetSelection), nullptr);
}

} // namespace

namespace {

// A command that fails half-way: its first step runs, the failure ends it, the last step must not.
int g_stepsRun = 0;
// The counter rises before the throw, so a test can tell a command that ran and failed from one
// that was never called.
void failingCommand(office::Environment&) {
    ++g_stepsRun;
    throw office::OfficeError(QStringLiteral("fails on purpose"));
}
// Throws something other than an OfficeError, to check that the window also holds back exceptions
// its commands are not meant to throw.
void crashingCommand(office::Environment&) {
    throw std::logic_error("a fault of ours");
}
// Replaces the procedures of two commands and leaves the others as they are. The window takes it
// as its third argument and asks it which procedure belongs to a command.
app::CommandProcedure failingBinding(const app::Command& command) {
    if (command.id == app::CommandId::NewProject)
        return &failingCommand;
    if (command.id == app::CommandId::ShowAbout)
        return &crashingCommand;
    return app::commandProcedure(command);
}

TEST(ToolWindowFailures, AFailingToolbarCommandEndsAndTheHandlerGoesOnToShowTheOffice) {
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    // Hidden beforehand. The command throws before it could show anything, so a visible office
    // afterwards is the work of the toolbar handler.
    office.visible = false;
    app::ToolWindow window(harness.env, &harness.dialogs, &failingBinding);
    g_stepsRun = 0;
    toolbarAction(window, "xj")->trigger();
    EXPECT_EQ(g_stepsRun, 1);
    EXPECT_TRUE(office.visible);
    EXPECT_TRUE(harness.messages.shown.empty());
    // An override cursor set for the time of a command must be taken back when an exception ends
    // it, or the pointer would stay changed for the whole program.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// An office that stops answering or ends during a command: the command ends, the window says
// why, and the next command runs as usual.
void officeLostCommand(office::Environment& env) {
    // The loss is set on the backend as well as in the exception, so both places where it can be
    // read agree, as with an office that has really stopped answering.
    static_cast<FakeOfficeBackend&>(env.excel.backend()).loss = office::OfficeLoss::NoAnswer;
    throw office::OfficeError(QStringLiteral("办公软件没有响应"), office::OfficeLoss::NoAnswer);
}
// The same with the other kind of loss, so the test can tell the two messages apart.
void officeEndedCommand(office::Environment& env) {
    static_cast<FakeOfficeBackend&>(env.excel.backend()).loss = office::OfficeLoss::Ended;
    throw office::OfficeError(QStringLiteral("办公软件已结束"), office::OfficeLoss::Ended);
}
// Binds one loss to a toolbar button and the other to a menu item, so both ways of running a
// command are covered.
app::CommandProcedure officeLosingBinding(const app::Command& command) {
    if (command.id == app::CommandId::NewProject)
        return &officeLostCommand;
    if (command.id == app::CommandId::ShowDocumentList)
        return &officeEndedCommand;
    return app::commandProcedure(command);
}

TEST(ToolWindowFailures, AnOfficeLostDuringACommandIsNamedAndTheWindowGoesOn) {
    GuiHarness harness;
    harness.runningOfficeWithProject();
    harness.backend.loss = office::OfficeLoss::Ended; // from before the command: not its failure
    app::ToolWindow window(harness.env, &harness.dialogs, &officeLosingBinding);
    toolbarAction(window, "xj")->trigger();
    ASSERT_EQ(harness.messages.shown.size(), 1u);
    // The text is that of the loss during the command, not of the Ended state set before it. The
    // check covers the beginning, so the window may add advice after it.
    EXPECT_TRUE(harness.messages.shown[0].text.startsWith(u"办公软件没有响应"))
        << qPrintable(harness.messages.shown[0].text);
    menuAction(window, "新建项目(2)")->trigger();
    ASSERT_EQ(harness.messages.shown.size(), 2u);
    EXPECT_TRUE(harness.messages.shown[1].text.startsWith(u"办公软件已结束"))
        << qPrintable(harness.messages.shown[1].text);
    // A command that works adds no message, although an office was lost just before.
    menuAction(window, "gy(13)")->trigger();
    EXPECT_EQ(harness.messages.shown.size(), 2u);
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ToolWindowFailures, AFailingMenuCommandEndsSilently) {
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    office.visible = false;
    app::ToolWindow window(harness.env, &harness.dialogs, &failingBinding);
    g_stepsRun = 0;
    // The same command as xj on the toolbar, this time from the menu, where a failure leaves the
    // office hidden.
    menuAction(window, "新建项目(0)")->trigger();
    EXPECT_EQ(g_stepsRun, 1);
    EXPECT_FALSE(office.visible); // no Visible step after a menu command
    // The command's undo step, named after it, is closed although the command failed.
    EXPECT_EQ(office.undoSteps, QStringList({"open 新建项目", "close"}));
    menuAction(window, "gy(13)")->trigger(); // a fault of ours does not take the program down
    // Neither the OfficeError nor the logic_error led to a message: of the failures tried in these
    // tests, the loss of the office is the kind the user is told about.
    EXPECT_TRUE(harness.messages.shown.empty());
    EXPECT_TRUE(window.isEnabled());
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace

namespace {

// Runs each command twice and expects the same dialog both times, then closes it and expects it to
// be released.
TEST(ToolWindowDialogs, TheWorkbookToolsOpenTheirDialogsOncePerRequest) {
    struct Case {
        const char* action;
        bool fromToolbar;
        DialogId dialog;
        const char* objectName;
    };
    // SheetSelection appears twice because a toolbar button and a menu item both lead to it.
    const std::vector<Case> cases{
        {"zjys", true, DialogId::SheetSelection, "Form1"},
        {"新建项目(4)", false, DialogId::SheetSelection, "Form1"},
        {"sdlk", true, DialogId::ColumnWidth, "Form3"},
        {"dy(1)", false, DialogId::PrintList, "Form16"},
    };
    for (const Case& c : cases) {
        GuiHarness harness;
        harness.runningOfficeWithProject();
        app::ToolWindow window(harness.env, &harness.dialogs);
        // An ASSERT inside a lambda leaves only the lambda, not the test. If the action is
        // missing, the assertion on the dialog after the first run stops the test.
        auto run = [&] {
            QAction* action = c.fromToolbar ? toolbarAction(window, QString::fromUtf8(c.action))
                                            : menuAction(window, QString::fromUtf8(c.action));
            ASSERT_TRUE(action) << c.action;
            action->trigger();
        };
        run();
        QWidget* dialog = harness.dialogs.instance(c.dialog);
        ASSERT_TRUE(dialog) << c.action;
        EXPECT_EQ(dialog->objectName(), QString::fromUtf8(c.objectName));
        run();
        EXPECT_EQ(harness.dialogs.instance(c.dialog), dialog) << c.action;
        dialog->close(); // through its frame: the instance is released
        EXPECT_FALSE(harness.dialogs.isOpen(c.dialog)) << c.action;
        // The closed dialog is deleted here, while the harness and its environment still exist.
        GuiHarness::flushDeletions();
    }
}

} // namespace

namespace {

TEST(ToolWindowSessionEnd, AsksWhereTheSessionAllowsAndCancelsItOnNo) {
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    app::ToolWindow window(harness.env, &harness.dialogs);
    window.show();
    QSignalSpy exited(&window, &app::ToolWindow::exitConfirmed);
    // Counts how often the window asks the session to stop ending.
    int cancelled = 0;

    harness.messages.answers = {MessageAnswer::No};
    // The first argument says that the session allows a question. On No the window calls the
    // function it was given, returns false and keeps its references.
    EXPECT_FALSE(window.handleSessionEnd(true, [&] { ++cancelled; }));
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(exited.count(), 0);
    EXPECT_FALSE(harness.excel.isEmpty());

    harness.messages.answers = {MessageAnswer::Yes};
    EXPECT_TRUE(window.handleSessionEnd(true, [&] { ++cancelled; }));
    // Still one: Yes must not call the function again.
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(exited.count(), 1);
    EXPECT_TRUE(harness.excel.isEmpty());
    // The windows close afterwards without a second question.
    window.close();
    // The exit was already confirmed, so close() goes through. A window that asked again would
    // raise the number of messages to three.
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(harness.messages.shown.size(), 2u);
    EXPECT_EQ(office.workbookCount(), 1);
}

TEST(ToolWindowSessionEnd, ASessionThatLetsNobodyAskEndsWithoutTheQuestion) {
    GuiHarness harness;
    harness.runningOfficeWithProject();
    app::ToolWindow window(harness.env, &harness.dialogs);
    QSignalSpy exited(&window, &app::ToolWindow::exitConfirmed);
    // No question is allowed, so there is no refusal either: the window returns true and needs no
    // function for cancelling, which is why an empty one is passed.
    EXPECT_TRUE(window.handleSessionEnd(false, {}));
    EXPECT_TRUE(harness.messages.shown.empty());
    EXPECT_EQ(exited.count(), 1);
    // The office is still running and visible, although the program has let go of it.
    EXPECT_TRUE(harness.backend.running->visible);
}

} // namespace
