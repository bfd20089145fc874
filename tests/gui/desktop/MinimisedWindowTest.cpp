#include "GuiHarness.h"
#include "X11Windows.h"

#include "app/BringToFront.h"
#include "app/ToolWindow.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;

namespace {

// Taskbars and window lists show ordinary windows only: a utility window, a window kept off the
// taskbar or one transient for another has no entry there, and once minimised cannot be found.
TEST(MinimisedToolWindow, IsAnOrdinaryWindowThatTaskbarsList) {
    REQUIRE_X11();
    GuiHarness harness;
    harness.runningOfficeWithProject();
    app::ToolWindow toolWindow(harness.env, &harness.dialogs);
    ASSERT_TRUE(showAndWaitMapped(&toolWindow));
    EXPECT_EQ(x11WindowTypes(&toolWindow), QStringList{QStringLiteral("_NET_WM_WINDOW_TYPE_NORMAL")});
    EXPECT_FALSE(x11WindowStates(&toolWindow).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")));
    EXPECT_FALSE(x11WindowStates(&toolWindow).contains(QStringLiteral("_NET_WM_STATE_SKIP_PAGER")));
    EXPECT_TRUE(x11WindowStates(&toolWindow).contains(QStringLiteral("_NET_WM_STATE_ABOVE")));
    EXPECT_FALSE(x11IsTransient(&toolWindow));
}

// Under a window manager: minimised, the window stays in the manager's list under its title; a
// second start of the program (bringToFront) shows it again, in front and active.
TEST(MinimisedToolWindow, StaysListedAndASecondStartShowsItAgain) {
    REQUIRE_X11();
    if (!WindowManager::isRunning())
        GTEST_SKIP() << "no window manager (openbox) to minimise with";
    GuiHarness harness;
    harness.runningOfficeWithProject();
    app::ToolWindow toolWindow(harness.env, &harness.dialogs);
    ASSERT_TRUE(showAndWaitMapped(&toolWindow));
    ASSERT_TRUE(QTest::qWaitFor([&] { return x11WmState(&toolWindow) == kNormalState; }, 5000));

    toolWindow.showMinimized();
    ASSERT_TRUE(QTest::qWaitFor([&] { return x11WmState(&toolWindow) == kIconicState; }, 5000))
        << "the window manager did not minimise the window";
    EXPECT_TRUE(x11ListedByWindowManager(&toolWindow));
    EXPECT_EQ(x11WindowTitle(&toolWindow), QStringLiteral("Quvena验资系统 Ver 2.0"));

    app::bringToFront(&toolWindow);
    EXPECT_TRUE(QTest::qWaitFor([&] { return x11WmState(&toolWindow) == kNormalState; }, 5000))
        << "the minimised window was not shown again";
    EXPECT_TRUE(QTest::qWaitFor([&] { return toolWindow.isActiveWindow(); }, 5000));
    // Qt learns the state from the manager's events, which may follow the activation.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !toolWindow.isMinimized(); }, 5000));
}

} // namespace
