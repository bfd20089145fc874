#include "GuiHarness.h"
#include "X11Windows.h"

#include "app/ToolWindow.h"

#include <QAbstractButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;

namespace {

void click(QWidget* dialog, const char* button) {
    auto* found = dialog->findChild<QAbstractButton*>(QString::fromLatin1(button));
    ASSERT_NE(found, nullptr) << button;
    found->click();
}

// The office's print preview fills the workbook's window, its own buttons at the top. While it
// shows, the tool window (always on top) is off the screen, so it covers none of them; after the
// last preview it is back where it was, above the office, with the print dialog again.
TEST(PrintPreviewWindows, TheToolWindowStepsAsideWhileThePreviewShowsAndComesBackWhereItWas) {
    REQUIRE_X11();
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    FakeWorkbook& book = office.activeWorkbook();
    for (const auto& [row, sheet] : {std::pair{3, "银行询证函"}, std::pair{4, "货币资金"}}) {
        book.sheet(QStringLiteral("参数")).putText(QStringLiteral("B%1").arg(row), QString::fromUtf8(sheet));
        book.sheet(QStringLiteral("参数")).putText(QStringLiteral("C%1").arg(row), QStringLiteral("√"));
        book.addSheet(QString::fromUtf8(sheet));
    }
    harness.excel.attach();
    app::ToolWindow toolWindow(harness.env, &harness.dialogs);
    ASSERT_TRUE(showAndWaitMapped(&toolWindow));
    if (WindowManager::isRunning()) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return x11WmState(&toolWindow) == kNormalState; }, 5000));
    }
    QTest::qWait(100);
    const QPoint place = x11RootPosition(&toolWindow);

    harness.dialogs.show(office::DialogId::PrintList);
    QWidget* form = harness.dialogs.instance(office::DialogId::PrintList);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form, 5000));
    click(form, "Command5"); // >>: both sheets to print

    struct Seen {
        QString sheet;
        bool toolWindowShown = true;
        bool dialogShown = true;
    };
    QList<Seen> seen;
    office.failWhen = [&](const QString& operation, const QString& sheet) {
        if (operation == QStringLiteral("printPreview")) {
            Seen now{sheet};
            now.toolWindowShown = !QTest::qWaitFor([&] { return !x11IsViewable(&toolWindow); }, 3000);
            // A real preview stays open for seconds: long enough for the window manager to let the
            // hidden window go, which it otherwise may do after the window is shown again, taking
            // its states along.
            if (WindowManager::isRunning())
                (void)QTest::qWaitFor([&] { return !x11ListedByWindowManager(&toolWindow); }, 3000);
            now.dialogShown = x11IsViewable(form);
            seen << now;
        }
        return false;
    };
    click(form, "Command2"); // 预览
    office.failWhen = nullptr;

    ASSERT_EQ(seen.size(), 2);
    for (const Seen& preview : seen) {
        EXPECT_FALSE(preview.toolWindowShown) << preview.sheet.toStdString();
        EXPECT_FALSE(preview.dialogShown) << preview.sheet.toStdString();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return x11IsViewable(&toolWindow) && x11IsViewable(form); }, 5000))
        << "the windows did not come back";
    if (WindowManager::isRunning()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return x11WmState(&toolWindow) == kNormalState; }, 5000));
        // The manager lists the window and rewrites its states while it takes it on again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return x11ListedByWindowManager(&toolWindow); }, 5000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return x11WindowStates(&toolWindow).contains(QStringLiteral("_NET_WM_STATE_ABOVE")); }, 5000))
            << x11WindowStates(&toolWindow).join(u' ').toStdString();
    }
    EXPECT_TRUE(QTest::qWaitFor([&] { return x11RootPosition(&toolWindow) == place; }, 3000))
        << "moved from " << place.x() << "," << place.y() << " to " << x11RootPosition(&toolWindow).x() << ","
        << x11RootPosition(&toolWindow).y();
    EXPECT_EQ(office.previewed, (QStringList{QStringLiteral("银行询证函"), QStringLiteral("货币资金")}));
}

// The preview is the office's: its window fills the screen and the user works in it, the last
// click of the preview (its close button) the user's latest input. When the previews end, the
// print dialog is in front again and the active window, not left behind the workbook asking for
// attention.
TEST(PrintPreviewWindows, ThePrintDialogIsInFrontAgainWhenThePreviewsEnd) {
    REQUIRE_X11();
    if (!WindowManager::isRunning())
        GTEST_SKIP() << "no window manager (openbox)";
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    FakeWorkbook& book = office.activeWorkbook();
    book.sheet(QStringLiteral("参数")).putText(QStringLiteral("B3"), QStringLiteral("银行询证函"));
    book.sheet(QStringLiteral("参数")).putText(QStringLiteral("C3"), QStringLiteral("√"));
    book.addSheet(QStringLiteral("银行询证函"));
    harness.excel.attach();
    app::ToolWindow toolWindow(harness.env, &harness.dialogs);
    ASSERT_TRUE(showAndWaitMapped(&toolWindow));
    harness.dialogs.show(office::DialogId::PrintList);
    QWidget* form = harness.dialogs.instance(office::DialogId::PrintList);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return x11ActiveWindow() == quint32(form->winId()); }, 5000));
    click(form, "Command1"); // >

    ForeignWindow workbook(QStringLiteral("无标题 1 - LibreOffice Calc"), QRect(0, 0, 1600, 1000));
    bool clicked = false;
    office.failWhen = [&](const QString& operation, const QString&) {
        if (operation == QStringLiteral("printPreview")) {
            EXPECT_TRUE(workbook.show());
            QTest::qWait(300);
            clicked = x11ClickAsUser(workbook.id(), QPoint(800, 500));
            (void)QTest::qWaitFor([&] { return x11ActiveWindow() == workbook.id(); }, 3000);
            QTest::qWait(200);
        }
        return false;
    };
    click(form, "Command2"); // 预览
    office.failWhen = nullptr;
    if (!clicked)
        GTEST_SKIP() << "no xdotool to click as the user";

    EXPECT_TRUE(QTest::qWaitFor([&] { return x11ActiveWindow() == quint32(form->winId()); }, 5000))
        << "active: " << x11ActiveWindow() << ", the dialog " << form->winId() << ", the workbook " << workbook.id();
    EXPECT_TRUE(x11StackedAbove(quint32(form->winId()), workbook.id()));
    EXPECT_FALSE(x11WindowStates(form).contains(QStringLiteral("_NET_WM_STATE_DEMANDS_ATTENTION")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return x11StackedAbove(quint32(toolWindow.winId()), workbook.id()); }, 5000));
}

} // namespace
