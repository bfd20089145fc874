/*
 * Compares the titles held by the X server with the texts expected of the program's windows. The
 * first test shows the tool window, the startup dialog and then the dialogs of a table, each
 * closed before the next. The second opens message boxes and reads their titles from a timer
 * callback that runs while ask() is waiting.
 */
#include "GuiHarness.h"
#include "X11Windows.h"

#include "app/MessageBoxes.h"
#include "app/StartupTypeDialog.h"
#include "app/ToolWindow.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace quvena;
using namespace quvena::testing;

namespace {

// The titles as the window manager reads them are the windows' own texts, with nothing added.
TEST(WindowTitles, TheWindowManagerShowsExactlyTheWindowsOwnTitles) {
    REQUIRE_X11();
    GuiHarness harness;
    harness.runningOfficeWithProject();
    harness.excel.attach();

    app::ToolWindow toolWindow(harness.env, &harness.dialogs);
    ASSERT_TRUE(showAndWaitMapped(&toolWindow));
    EXPECT_EQ(x11WindowTitle(&toolWindow), QStringLiteral("Quvena验资系统 Ver 2.0"));

    auto startup = std::make_unique<app::StartupTypeDialog>(harness.env);
    ASSERT_TRUE(showAndWaitMapped(startup.get()));
    // The leading spaces are part of the title, so a trimmed one fails here.
    EXPECT_EQ(x11WindowTitle(startup.get()), QStringLiteral("  选择验资类型"));

    struct Dialog {
        office::DialogId id;
        const char* objectName;
        QString title;
    };
    const Dialog dialogs[] = {
        {office::DialogId::ColumnWidth, "Form3", QStringLiteral("调整列宽")},
        {office::DialogId::SheetSelection, "Form1", QStringLiteral("选择表")},
        {office::DialogId::About, "gy", QStringLiteral("关于 ")},
    };
    for (const Dialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.objectName);
        harness.dialogs.show(dialog.id);
        QWidget* shown = harness.dialogs.instance(dialog.id);
        ASSERT_NE(shown, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(shown, 5000));
        EXPECT_EQ(x11WindowTitle(shown), dialog.title);
        harness.dialogs.close(dialog.id);
    }
}

// A message box shows its title as passed; the column-width message passes none and shows none
// (not the program's name).
TEST(WindowTitles, MessageBoxesShowTheirTitleOrNone) {
    REQUIRE_X11();
    for (const QString& title : {QStringLiteral("提示"), QString()}) {
        SCOPED_TRACE(title.toStdString());
        app::MessageBoxes boxes;
        // Differs from both expected titles, so a callback that finds no box fails the comparison
        // instead of passing for an untitled one.
        QString seen = QStringLiteral("(not seen)");
        // Queued before ask() so that it fires in the box's own event loop; closing the box there
        // lets ask() return and the loop go on.
        QTimer::singleShot(0, [&] {
            QWidget* box = QApplication::activeModalWidget();
            if (box && QTest::qWaitForWindowExposed(box, 5000)) {
                QTest::qWait(50);
                seen = x11WindowTitle(box);
            }
            if (box)
                box->close();
        });
        boxes.ask(QStringLiteral("列宽范围为0-255个字符.请输入正确的列宽！"), title, office::MessageIcon::None,
                  office::MessageButtons::Ok);
        // Qt treats null and empty strings as equal, so the untitled round passes whether the
        // title property is missing or empty.
        EXPECT_EQ(seen, title.isEmpty() ? QStringLiteral("") : title);
    }
}

} // namespace
