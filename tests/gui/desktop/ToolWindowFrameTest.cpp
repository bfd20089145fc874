#include "GuiHarness.h"
#include "X11Windows.h"

#include "app/ToolWindow.h"
#include "app/WindowPlace.h"
#include "office/Settings.h"

#include <QGuiApplication>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>

#include <QTest>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;

namespace {

// The tool window has a fixed size: it asks the window manager for a frame that offers no
// maximize (neither the function nor its button) and no resizing, and keeps minimise (the
// window must stay findable on a taskbar), close and move; its size hints say one size.
TEST(ToolWindowFrame, AsksForNoMaximizeButKeepsMinimiseAndClose) {
    REQUIRE_X11();
    GuiHarness harness;
    harness.runningOfficeWithProject();
    app::ToolWindow toolWindow(harness.env, &harness.dialogs);
    ASSERT_TRUE(showAndWaitMapped(&toolWindow));

    using Hints = X11MotifHints;
    const Hints hints = x11MotifHints(&toolWindow);
    ASSERT_EQ(hints.flags & (Hints::kFunctionsGiven | Hints::kDecorationsGiven),
              Hints::kFunctionsGiven | Hints::kDecorationsGiven);
    EXPECT_FALSE(hints.functions & Hints::kAll);
    EXPECT_FALSE(hints.functions & Hints::kMaximize);
    EXPECT_EQ(hints.functions & (Hints::kMinimize | Hints::kClose | Hints::kMove),
              Hints::kMinimize | Hints::kClose | Hints::kMove);
    EXPECT_FALSE(hints.decorations & Hints::kAll);
    EXPECT_FALSE(hints.decorations & Hints::kMaximizeButton);
    EXPECT_EQ(hints.decorations & (Hints::kTitle | Hints::kMinimizeButton), Hints::kTitle | Hints::kMinimizeButton);

    EXPECT_EQ(x11MinimumSize(&toolWindow), toolWindow.size());
    EXPECT_EQ(x11MaximumSize(&toolWindow), toolWindow.size());
}

// Under a window manager (openbox): it lets the user minimise, move and close the window but
// neither maximize nor resize it, and a request to maximize it (a taskbar's, a key binding's)
// leaves it as it was.
TEST(ToolWindowFrame, TheWindowManagerNeitherMaximizesNorResizesIt) {
    REQUIRE_X11();
    if (!WindowManager::isRunning())
        GTEST_SKIP() << "no window manager (openbox)";
    GuiHarness harness;
    harness.runningOfficeWithProject();
    app::ToolWindow toolWindow(harness.env, &harness.dialogs);
    ASSERT_TRUE(showAndWaitMapped(&toolWindow));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !x11AllowedActions(&toolWindow).isEmpty(); }, 5000))
        << "the window manager set no allowed actions";
    const QStringList allowed = x11AllowedActions(&toolWindow);
    for (const char* action : {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE"})
        EXPECT_TRUE(allowed.contains(QString::fromLatin1(action))) << action;
    for (const char* action : {"_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE"})
        EXPECT_FALSE(allowed.contains(QString::fromLatin1(action))) << action;

    const QSize size = toolWindow.size();
    x11RequestMaximize(&toolWindow);
    // Nothing is to happen: wait as long as a window manager takes to maximize a window.
    QTest::qWait(700);
    EXPECT_FALSE(x11WindowStates(&toolWindow).contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_VERT")));
    EXPECT_FALSE(x11WindowStates(&toolWindow).contains(QStringLiteral("_NET_WM_STATE_MAXIMIZED_HORZ")));
    EXPECT_EQ(toolWindow.size(), size);
    EXPECT_FALSE(toolWindow.isMaximized());
}

// A place remembered at the screen's lower right edge (the user dragged the window half off the
// screen) brings the window back wholly on the screen, the window manager's frame included,
// which is not known before the window shows.
TEST(ToolWindowFrame, APlaceRememberedAtTheEdgeComesBackWithItsFrameOnTheScreen) {
    REQUIRE_X11();
    if (!WindowManager::isRunning())
        GTEST_SKIP() << "no window manager (openbox)";
    GuiHarness harness;
    harness.runningOfficeWithProject();
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    app::saveToolWindowPlace(screen.bottomRight() - QPoint(100, 10));
    const auto forget = qScopeGuard(
        [] { QSettings(office::Settings::settingsFilePath(), QSettings::IniFormat).remove("window/ToolWindowPlace"); });
    app::ToolWindow toolWindow(harness.env, &harness.dialogs);
    ASSERT_TRUE(showAndWaitMapped(&toolWindow));
    ASSERT_TRUE(QTest::qWaitFor([&] { return toolWindow.frameGeometry().size() != toolWindow.size(); }, 5000))
        << "the window manager drew no frame";
    EXPECT_TRUE(QTest::qWaitFor([&] { return screen.contains(toolWindow.frameGeometry()); }, 3000))
        << toolWindow.frameGeometry().x() << "," << toolWindow.frameGeometry().y() << " "
        << toolWindow.frameGeometry().width() << "x" << toolWindow.frameGeometry().height();
    // As the X server has the client area, once the window manager has carried out the move:
    // its lower and right edges inside the screen's.
    const auto clientOnScreen = [&] {
        const QPoint client = x11RootPosition(&toolWindow);
        return client.y() + toolWindow.height() <= screen.bottom() + 1 &&
               client.x() + toolWindow.width() <= screen.right() + 1;
    };
    EXPECT_TRUE(QTest::qWaitFor(clientOnScreen, 3000))
        << x11RootPosition(&toolWindow).x() << "," << x11RootPosition(&toolWindow).y();
}

} // namespace
