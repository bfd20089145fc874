#include "GuiHarness.h"
#include "X11Windows.h"

#include "app/ToolWindow.h"

#include <QAction>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;

namespace {

// 检查数据's window lists what to mend in the workbook: the user clicks into the workbook, and
// the workbook comes in front of the list as of any ordinary window. The tool window alone
// stays above both.
TEST(FindingsWindow, IsAnOrdinaryWindowThatGoesBehindTheWorkbookTheUserClicks) {
    REQUIRE_X11();
    if (!WindowManager::isRunning())
        GTEST_SKIP() << "no window manager (openbox)";
    GuiHarness harness;
    harness.runningOfficeWithProject();
    ForeignWindow workbook(QStringLiteral("无标题 1 - LibreOffice Calc"), QRect(0, 0, 1600, 1000));
    ASSERT_TRUE(workbook.show());
    app::ToolWindow toolWindow(harness.env, &harness.dialogs);
    ASSERT_TRUE(showAndWaitMapped(&toolWindow));
    toolWindow.popupMenu()->findChild<QAction*>(QStringLiteral("新建项目(5)"))->trigger();
    QWidget* findings = harness.dialogs.findingsWindow();
    ASSERT_TRUE(findings);
    ASSERT_TRUE(QTest::qWaitFor([&] { return x11WmState(findings) == kNormalState; }, 5000));
    EXPECT_FALSE(x11WindowStates(findings).contains(QStringLiteral("_NET_WM_STATE_ABOVE")))
        << x11WindowStates(findings).join(u' ').toStdString();
    // The list opens in front of the workbook; the user clicks into the workbook beside it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return x11StackedAbove(quint32(findings->winId()), workbook.id()); }, 5000));
    const QRect place = findings->frameGeometry();
    QPoint outside(place.right() + 20, place.bottom() + 20);
    if (outside.x() >= 1600 || outside.y() >= 1000)
        outside = QPoint(10, 10);
    if (!x11ClickAsUser(workbook.id(), outside))
        GTEST_SKIP() << "no xdotool to click as the user";
    EXPECT_TRUE(QTest::qWaitFor([&] { return x11StackedAbove(workbook.id(), quint32(findings->winId())); }, 5000));
    EXPECT_TRUE(x11StackedAbove(quint32(toolWindow.winId()), workbook.id()));
}

} // namespace
