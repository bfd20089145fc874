// The tool window from the keyboard alone: the main menu opens with the Menu key, Shift+F10 and
// F10, its entries are picked by their mnemonics, and Tab and Space reach every toolbar command.
#include "app/CommandTable.h"
#include "app/ToolWindow.h"

#include "GuiHarness.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::DialogId;

namespace {

// The mnemonic of a menu text ("关于(&A)......" → 'A'), null for none.
QChar mnemonicOf(const QString& text) {
    const qsizetype at = text.indexOf(u'&');
    return at >= 0 && at + 1 < text.size() ? text.at(at + 1) : QChar();
}

void expectMnemonics(QMenu* menu) {
    QList<QChar> seen;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator() || !action->isVisible())
            continue;
        const QChar mnemonic = mnemonicOf(action->text());
        EXPECT_FALSE(mnemonic.isNull()) << action->text().toStdString();
        EXPECT_FALSE(seen.contains(mnemonic))
            << action->text().toStdString() << " in " << menu->objectName().toStdString();
        seen << mnemonic;
        if (action->menu())
            expectMnemonics(action->menu());
    }
}

TEST(Keyboard, TheMenuKeyShiftF10AndF10OpenTheMainMenu) {
    for (const QKeyCombination key :
         {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::SHIFT | Qt::Key_F10), QKeyCombination(Qt::Key_F10)}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        GuiHarness harness;
        app::ToolWindow window(harness.env, &harness.dialogs);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        QTest::keyClick(&window, key.key(), key.keyboardModifiers());
        EXPECT_TRUE(window.popupMenu()->isVisible());
        // Opened from the keyboard, its first entry is chosen, so that the arrows and Enter work at
        // once; its submenu stays closed until asked for.
        QApplication::processEvents();
        ASSERT_NE(window.popupMenu()->activeAction(), nullptr);
        EXPECT_EQ(window.popupMenu()->activeAction()->menu(), window.popupMenu()->findChild<QMenu*>("xiangm"));
        EXPECT_FALSE(window.popupMenu()->findChild<QMenu*>("xiangm")->isVisible());
        window.popupMenu()->hide();
    }
}

TEST(Keyboard, EveryMenuEntryHasAMnemonicOfItsOwnAndTheMnemonicsPickThem) {
    GuiHarness harness;
    harness.runningOfficeWithProject();
    app::ToolWindow window(harness.env, &harness.dialogs);
    expectMnemonics(window.popupMenu());

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F10);
    ASSERT_TRUE(window.popupMenu()->isVisible());
    QTest::keyClick(window.popupMenu(), Qt::Key_A); // 关于(&A)
    EXPECT_TRUE(harness.dialogs.isOpen(DialogId::About));
    EXPECT_FALSE(window.popupMenu()->isVisible());

    // Into a submenu and on: 项目(&F), 选择验资表(&S).
    harness.dialogs.close(DialogId::About);
    GuiHarness::flushDeletions();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_F10);
    ASSERT_TRUE(window.popupMenu()->isVisible());
    QTest::keyClick(window.popupMenu(), Qt::Key_F);
    QMenu* project = window.popupMenu()->findChild<QMenu*>(QStringLiteral("xiangm"));
    ASSERT_TRUE(project);
    ASSERT_TRUE(QTest::qWaitFor([&] { return project->isVisible(); }, 2000));
    QTest::keyClick(project, Qt::Key_S);
    EXPECT_TRUE(harness.dialogs.isOpen(DialogId::SheetSelection));
}

// A row added without a mnemonic gets the first one free in its menu; hidden entries and
// separators get none, and a letter of another menu does not count.
TEST(Keyboard, AnEntryWithoutAMnemonicGetsTheFirstFreeOneOfItsMenu) {
    using K = app::MenuEntryKind;
    std::vector<app::MenuEntry> table{
        {K::Item, "a", 0, "甲", "xiangm", {}, false, false, u'1'},
        {K::Separator, "b", 1, "", "xiangm"},
        {K::Item, "c", 2, "乙", "xiangm", {}, true},
        {K::Item, "d", 3, "丙", "xiangm"},
        {K::Item, "e", 0, "丁", "cssx", {}, false, false, u'2'},
        {K::Item, "f", 1, "戊", "cssx"},
    };
    app::giveEveryEntryAMnemonic(table);
    EXPECT_EQ(table[1].mnemonic, QChar());
    EXPECT_EQ(table[2].mnemonic, QChar());
    EXPECT_EQ(table[3].mnemonic, u'2');
    EXPECT_EQ(table[5].mnemonic, u'1');
    EXPECT_EQ(app::menuText(table[3]), u"丙(&2)");
}

TEST(Keyboard, TabReachesEveryToolbarCommandAndSpaceRunsIt) {
    GuiHarness harness;
    harness.runningOfficeWithProject();
    app::ToolWindow window(harness.env, &harness.dialogs);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The window opens with the first button focused; Tab goes round them all and back to it.
    QWidget* first = QApplication::focusWidget();
    ASSERT_TRUE(first);
    QStringList reached{first->accessibleName()};
    for (int step = 0; step < 20; ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* focus = QApplication::focusWidget();
        if (!focus || focus == first)
            break;
        reached << focus->accessibleName();
    }
    // Every button with a command, in the toolbar's order.
    QStringList commands;
    for (const app::ToolbarButton& button : app::toolbarButtons())
        if (button.command != app::CommandId::None)
            commands << button.tooltip;
    EXPECT_EQ(reached, commands);

    for (QAction* action : window.toolBar()->actions())
        if (action->objectName() == QStringLiteral("zjys")) {
            QWidget* button = window.toolBar()->widgetForAction(action);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Space);
        }
    EXPECT_TRUE(harness.dialogs.isOpen(DialogId::SheetSelection));
}

} // namespace
