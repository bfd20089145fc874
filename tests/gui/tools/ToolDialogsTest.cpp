/*
 * Tests the three tool dialogs on an in-memory project workbook: Form1 shows and hides sheets,
 * Form16 picks sheets to preview or print, Form3 sets a column width. A test fills the workbook,
 * opens a dialog through a function of tools and works its controls by object name. It then
 * compares the workbook, the log of office calls, the messages and the windows still open. The
 * fake office's failWhen hook serves both to watch a command from inside and to make it fail.
 * Dialogs that a command closes must not be used afterwards, so tests look the window up again by
 * name.
 */
#include "GuiFixture.h"

#include "tools/WorkbookTools.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::CellValue;
using office::DialogId;
using office::SheetVisibility;

namespace {

// A null list gives no rows, so a widget that was not found shows up as a wrong comparison instead
// of a crash.
QStringList rowsOf(QListWidget* list) {
    QStringList rows;
    for (int row = 0; list && row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

// One entry for each row, in step with rowsOf(). A partly checked row would count as false.
QList<bool> checksOf(QListWidget* list) {
    QList<bool> checks;
    for (int row = 0; list && row < list->count(); ++row)
        checks << (list->item(row)->checkState() == Qt::Checked);
    return checks;
}

// A button that is not found gives an empty text, which then differs from the expected caption.
QString buttonText(QWidget* dialog, const QString& name) {
    auto* button = GuiFixture::child<QPushButton>(dialog, name);
    return button ? button->text() : QString();
}

// --- Form1 "选择表" -------------------------------------------------------------------------

TEST(SheetSelectionDialog, ShowsTheIndexUpToTheFirstEmptyName) {
    GuiFixture g;
    // Each pair is a sheet name and its tick. The third name is empty and ends the list, so of
    // four entries two are shown and 银行询证函 is left out.
    g.f.addProjectWorkbook({{"货币资金", true}, {"实收资本", false}, {"", false}, {"银行询证函", true}});
    tools::ShowSheetSelection(g.f.env);
    QWidget* form = GuiFixture::window("Form1");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "选择表");
    EXPECT_FALSE(form->isModal());
    auto* list = GuiFixture::child<QListWidget>(form, "List1");
    EXPECT_EQ(rowsOf(list), (QStringList{"货币资金", "实收资本"}));
    EXPECT_EQ(checksOf(list), (QList<bool>{true, false}));
    // The ampersand marks the letter for the Alt shortcut. text() returns it as it was set, so it
    // belongs to the expected string.
    EXPECT_EQ(buttonText(form, "Command1"), "确定(&Y)");
    EXPECT_EQ(buttonText(form, "Command2"), "全部(&A)");
    EXPECT_EQ(buttonText(form, "Command3"), "取消(&N)");
}

TEST(SheetSelectionDialog, IsSingleInstanceAndReadsTheIndexOnlyWhenBuilt) {
    GuiFixture g;
    FakeWorkbook& book = g.f.addProjectWorkbook({{"表一", true}});
    tools::ShowSheetSelection(g.f.env);
    // The index begins in row 3 with names in column B, so B4 is its second entry. It is written
    // while the dialog is open, and the second call must bring that dialog forward without reading
    // the index again.
    book.sheet("参数").putText("B4", "表二");
    tools::ShowSheetSelection(g.f.env);
    EXPECT_EQ(GuiFixture::windowCount("Form1"), 1);
    // The window count alone could not tell a reused dialog from a replaced one. The number of
    // dialogs built can.
    EXPECT_EQ(g.host.built(), 1);
    EXPECT_EQ(rowsOf(GuiFixture::child<QListWidget>(GuiFixture::window("Form1"), "List1")), QStringList{"表一"});

    // Closed through its frame, it is built anew next time and reads the index again.
    GuiFixture::window("Form1")->close();
    tools::ShowSheetSelection(g.f.env);
    EXPECT_EQ(GuiFixture::windowCount("Form1"), 1);
    EXPECT_EQ(rowsOf(GuiFixture::child<QListWidget>(GuiFixture::window("Form1"), "List1")),
              (QStringList{"表一", "表二"}));
}

TEST(SheetSelectionDialog, AllTicksOrClearsEveryRowByTheFirst) {
    GuiFixture g;
    g.f.addProjectWorkbook({{"表一", false}, {"表二", true}, {"表三", false}});
    tools::ShowSheetSelection(g.f.env);
    QWidget* form = GuiFixture::window("Form1");
    auto* list = GuiFixture::child<QListWidget>(form, "List1");
    // The first row decides for the whole list. It is unticked in {false, true, false}, so all
    // rows get ticked; now it is ticked, so the next click clears them. Inverting each row would
    // have given {true, false, true} instead.
    GuiFixture::click(form, "Command2");
    EXPECT_EQ(checksOf(list), (QList<bool>{true, true, true}));
    GuiFixture::click(form, "Command2");
    EXPECT_EQ(checksOf(list), (QList<bool>{false, false, false}));
}

TEST(SheetSelectionDialog, ConfirmShowsTheTickedSheetsHidesTheOthersAndCloses) {
    GuiFixture g;
    FakeWorkbook& book = g.f.addProjectWorkbook({{"表一", true}, {"表二", false}});
    tools::ShowSheetSelection(g.f.env);
    QWidget* form = GuiFixture::window("Form1");
    auto* list = GuiFixture::child<QListWidget>(form, "List1");
    // Both ticks are swapped against the index, so the confirm has to hide one sheet and show the
    // other.
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Checked);
    GuiFixture::click(form, "Command1");

    EXPECT_EQ(book.sheet("表一").visibility, SheetVisibility::Hidden);
    EXPECT_EQ(book.sheet("表二").visibility, SheetVisibility::Visible);
    // 表二 is the second entry, so its tick is in row 4. The index itself is updated, not just the
    // visibility of the sheets.
    EXPECT_EQ(book.sheet("参数").cell("C4").value, CellValue::fromText("√"));
    // Writing the tick and changing visibility need the sheet and the workbook structure open, so
    // both protections must be back at the end.
    EXPECT_TRUE(book.sheet("参数").isProtected);
    EXPECT_TRUE(book.structureProtected);
    EXPECT_TRUE(g.f.office().visible);
    EXPECT_FALSE(g.host.isOpen(DialogId::SheetSelection));
    EXPECT_EQ(GuiFixture::windowCount("Form1"), 0);
}

TEST(SheetSelectionDialog, CancelWritesNothing) {
    GuiFixture g;
    g.f.addProjectWorkbook({{"表一", true}, {"表二", false}});
    tools::ShowSheetSelection(g.f.env);
    QWidget* form = GuiFixture::window("Form1");
    GuiFixture::child<QListWidget>(form, "List1")->item(1)->setCheckState(Qt::Checked);
    // Opening the dialog has already used the office. The log is emptied so that only calls made
    // by the click are judged.
    g.f.office().calls.clear();
    GuiFixture::click(form, "Command3");
    EXPECT_TRUE(g.f.changingCalls().isEmpty());
    EXPECT_EQ(GuiFixture::windowCount("Form1"), 0);
}

TEST(SheetSelectionDialog, ConfirmOnAForeignWorkbookWritesNothingAndKeepsTheTicks) {
    GuiFixture g;
    g.f.addProjectWorkbook({{"表一", true}});
    tools::ShowSheetSelection(g.f.env);
    // The workbook is added after the dialog was opened, so the check for a project must happen at
    // the confirm, not just when the dialog is built.
    g.f.addForeignWorkbook();
    g.f.office().calls.clear();
    GuiFixture::click(GuiFixture::window("Form1"), "Command1");
    EXPECT_TRUE(g.f.changingCalls().isEmpty());
    // Unlike after a successful confirm, the dialog stays open.
    ASSERT_NE(GuiFixture::window("Form1"), nullptr);
}

TEST(ToolDialogLists, ShowTheLongestSheetNameWhole) {
    GuiFixture g;
    g.f.addProjectWorkbook({{"资本、盈余、未分配利润增资（正表）与分期补足后增加注册资本", true},
                            {"累计注册资本实收情况(分期非首次)", true}});
    tools::ShowSheetSelection(g.f.env);
    tools::ShowPrintList(g.f.env);
    // List2 of Form16 is still empty but receives rows from List1, so it must be wide enough for
    // them as well.
    for (const auto& [form, list] :
         {std::pair{"Form1", "List1"}, std::pair{"Form16", "List1"}, std::pair{"Form16", "List2"}}) {
        auto* widget = GuiFixture::child<QListWidget>(GuiFixture::window(form), list);
        ASSERT_NE(widget, nullptr);
        // Measured on the form's List1 in each round, because an empty list has no row to take a
        // width from.
        const int longest = GuiFixture::child<QListWidget>(GuiFixture::window(form), "List1")->sizeHintForColumn(0);
        // The viewport is the area inside the frame and beside a scroll bar, so a row no wider
        // than it is not cut off.
        EXPECT_LE(longest, widget->viewport()->width()) << form << ' ' << list;
    }
}

// --- Form16 "打印" ---------------------------------------------------------------------------

struct PrintDialogFixture : GuiFixture {
    QWidget* form = nullptr;
    QListWidget* available = nullptr;
    QListWidget* chosen = nullptr;

    // Index rows 3, 5 and 9 ticked.
    PrintDialogFixture() {
        // The first entry is row 3, so the seven entries fill rows 3 to 9. The empty names in rows
        // 6 to 8 do not end this list, as they would in Form1: 表九 behind them is still offered.
        f.addProjectWorkbook(
            {{"表三", true}, {"表四", false}, {"表五", true}, {"", false}, {"", false}, {"", false}, {"表九", true}});
        tools::ShowPrintList(f.env);
        form = window("Form16");
        available = child<QListWidget>(form, "List1");
        chosen = child<QListWidget>(form, "List2");
    }
    bool enabled(const QString& button) { return child<QPushButton>(form, button)->isEnabled(); }
};

TEST(PrintListDialog, OffersTheTickedSheetsWithTheFirstSelected) {
    PrintDialogFixture p;
    ASSERT_NE(p.form, nullptr);
    EXPECT_EQ(p.form->windowTitle(), "打印");
    EXPECT_FALSE(p.form->isModal());
    // 表四 is missing because it is not ticked, and the empty names because they have neither name
    // nor tick.
    EXPECT_EQ(rowsOf(p.available), (QStringList{"表三", "表五", "表九"}));
    EXPECT_EQ(p.available->currentRow(), 0);
    EXPECT_TRUE(rowsOf(p.chosen).isEmpty());
    EXPECT_EQ(GuiFixture::child<QLabel>(p.form, "Label1")->text(), "验资表清单：");
    EXPECT_EQ(GuiFixture::child<QLabel>(p.form, "Label2")->text(), "拟打印清单：");
    const std::pair<const char*, const char*> captions[] = {
        {"Command1", ">"},    {"Command5", ">>"},   {"Command6", "<"},   {"Command7", "<<"},
        {"Command2", "预览"}, {"Command3", "打印"}, {"Command4", "取消"}};
    for (const auto& [name, caption] : captions)
        EXPECT_EQ(buttonText(p.form, name), caption) << name;
    for (const char* arrow : {"Command1", "Command5", "Command6", "Command7"}) {
        const QFont font = GuiFixture::child<QPushButton>(p.form, arrow)->font();
        EXPECT_TRUE(font.bold()) << arrow;
        EXPECT_EQ(font.pointSize(), 9) << arrow;
    }
}

TEST(PrintListDialog, AnEmptyRightListDisablesPrintAndTheLeftArrows) {
    PrintDialogFixture p;
    EXPECT_TRUE(p.enabled("Command1"));
    EXPECT_TRUE(p.enabled("Command5"));
    EXPECT_FALSE(p.enabled("Command6"));
    EXPECT_FALSE(p.enabled("Command7"));
    EXPECT_FALSE(p.enabled("Command3"));
    // The preview stays available with nothing chosen, unlike printing. A later test shows that it
    // then does no more than hide the dialog and show it again.
    EXPECT_TRUE(p.enabled("Command2"));
    EXPECT_TRUE(p.enabled("Command4"));

    // Moving everything to the right turns the states round: the left list is empty now, so > and
    // >> are off, while < and printing are on.
    GuiFixture::click(p.form, "Command5");
    EXPECT_FALSE(p.enabled("Command1"));
    EXPECT_FALSE(p.enabled("Command5"));
    EXPECT_TRUE(p.enabled("Command6"));
    EXPECT_TRUE(p.enabled("Command3"));
}

TEST(PrintListDialog, MovesKeepTheOrderOfArrival) {
    PrintDialogFixture p;
    // Row 2 of 表三, 表五, 表九. After the move the selection is gone, so the second click takes the
    // first remaining row and the right list reads 表九, 表三.
    p.available->setCurrentRow(2); // 表九
    GuiFixture::click(p.form, "Command1");
    EXPECT_EQ(p.available->selectedItems().size(), 0);
    GuiFixture::click(p.form, "Command1"); // no selection: the first, 表三
    EXPECT_EQ(rowsOf(p.chosen), (QStringList{"表九", "表三"}));
    EXPECT_EQ(rowsOf(p.available), QStringList{"表五"});

    p.chosen->setCurrentRow(0);
    // A sheet that comes back is added at the end and does not return to its place in the index.
    // 表九 goes behind 表五, and << then puts 表三 behind both.
    GuiFixture::click(p.form, "Command6");
    EXPECT_EQ(rowsOf(p.available), (QStringList{"表五", "表九"}));
    GuiFixture::click(p.form, "Command7");
    EXPECT_EQ(rowsOf(p.available), (QStringList{"表五", "表九", "表三"}));
    EXPECT_TRUE(rowsOf(p.chosen).isEmpty());
}

TEST(PrintListDialog, PreviewHidesTheDialogMeanwhileAndKeepsTheLists) {
    PrintDialogFixture p;
    p.available->setCurrentRow(2);
    GuiFixture::click(p.form, "Command1");
    GuiFixture::click(p.form, "Command1");
    QStringList visibleDuringPreview;
    QWidget* form = p.form;
    // Notes the sheet and the visibility of the dialog at each preview, with 0 for hidden. It
    // returns false, so the preview itself goes ahead.
    p.f.office().failWhen = [&](const QString& operation, const QString& sheet) {
        if (operation == "printPreview")
            visibleDuringPreview << QStringLiteral("%1 %2").arg(sheet).arg(form->isVisible());
        return false;
    };
    GuiFixture::click(p.form, "Command2");
    EXPECT_EQ(visibleDuringPreview, (QStringList{"表九 0", "表三 0"}));
    // The same pointer as before: the dialog was hidden and shown again, not built anew, which is
    // how its lists survive.
    ASSERT_EQ(GuiFixture::window("Form16"), p.form);
    EXPECT_EQ(rowsOf(p.chosen), (QStringList{"表九", "表三"}));
    // After previewing other sheets the office must be back on 参数.
    EXPECT_EQ(p.f.office().activeSheetName(), "参数");
}

TEST(PrintListDialog, PrintPrintsInTheChosenOrderAndCloses) {
    PrintDialogFixture p;
    p.available->setCurrentRow(2);
    GuiFixture::click(p.form, "Command1");
    GuiFixture::click(p.form, "Command1");
    GuiFixture::click(p.form, "Command3");
    // Printing follows the right list from top to bottom. In the order of the index 表三 would come
    // first.
    EXPECT_EQ(p.f.office().printed, (QStringList{"表九", "表三"}));
    EXPECT_EQ(GuiFixture::windowCount("Form16"), 0);
    EXPECT_FALSE(p.f.dialogHost.isOpen(DialogId::PrintList));
}

// Without a printer nothing is printed: the user is told so, and the dialog comes back with the
// lists as they were.
TEST(PrintListDialog, WithoutAPrinterSaysSoAndKeepsTheDialogWithItsLists) {
    PrintDialogFixture p;
    p.available->setCurrentRow(2);
    GuiFixture::click(p.form, "Command1");
    GuiFixture::click(p.form, "Command1");
    p.f.office().printerMissing = true;
    bool hiddenAtMessage = false;
    // The message has to appear while the dialog is still hidden. The dialog returns only after
    // it, which the window lookup below confirms.
    p.f.messages.onAsk = [&](const ShownMessage&) { hiddenAtMessage = p.form->isHidden(); };
    GuiFixture::click(p.form, "Command3");
    ASSERT_EQ(p.f.messages.texts.size(), 1);
    EXPECT_TRUE(p.f.messages.texts.front().contains("没有可用的打印机"));
    EXPECT_TRUE(hiddenAtMessage);
    EXPECT_TRUE(p.f.office().printed.isEmpty());
    ASSERT_EQ(GuiFixture::window("Form16"), p.form);
    // With the lists kept, the user can connect a printer and press the button again without
    // choosing the sheets anew.
    EXPECT_EQ(rowsOf(p.chosen), (QStringList{"表九", "表三"}));
    EXPECT_TRUE(p.f.dialogHost.isOpen(DialogId::PrintList));
}

TEST(PrintListDialog, OpensWithBothListsEmptyWhenNothingIsTicked) {
    GuiFixture g;
    g.f.addProjectWorkbook({{"表三", false}});
    tools::ShowPrintList(g.f.env);
    QWidget* form = GuiFixture::window("Form16");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(GuiFixture::child<QListWidget>(form, "List1")->count(), 0);
    // With both lists empty there is nothing to move in either direction and nothing to print.
    for (const char* disabled : {"Command1", "Command5", "Command6", "Command7", "Command3"})
        EXPECT_FALSE(GuiFixture::child<QPushButton>(form, disabled)->isEnabled()) << disabled;
    GuiFixture::click(form, "Command2"); // an empty preview only hides and shows the dialog again
    EXPECT_EQ(GuiFixture::window("Form16"), form);
    GuiFixture::click(form, "Command4");
    EXPECT_EQ(GuiFixture::windowCount("Form16"), 0);
}

// --- Form3 "调整列宽" -----------------------------------------------------------------------

struct ColumnWidthDialogFixture : GuiFixture {
    FakeWorkbook* book = nullptr;
    ColumnWidthDialogFixture() {
        book = &f.addProjectWorkbook({{"表一", true}});
        book->activeSheet = 2; // 表一
        // Column 2 is B, the first of the selected columns B to D. C and D have no width entered,
        // which lets a test see whether a command touched them.
        book->sheet("表一").columnWidths[2] = 12;
        f.office().selectRange("B2:D9");
    }
    // Can be called again after the dialog was closed, which builds a new one. While it is open,
    // the same one comes forward.
    QWidget* open() {
        tools::ShowColumnWidth(f.env);
        return window("Form3");
    }
};

TEST(ColumnWidthDialog, ShowsTheCurrentWidth) {
    ColumnWidthDialogFixture c;
    QWidget* form = c.open();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "调整列宽");
    EXPECT_FALSE(form->isModal());
    EXPECT_EQ(GuiFixture::child<QLabel>(form, "Label1")->text(), "请输入拟调整的列宽");
    // The selection spans three columns, and the width shown is the 12 entered for B.
    EXPECT_EQ(GuiFixture::child<QLineEdit>(form, "Text1")->text(), "12");
    EXPECT_EQ(buttonText(form, "Command1"), "确定(&Y)");
    EXPECT_EQ(buttonText(form, "Command2"), "适中(&M)");
    EXPECT_EQ(buttonText(form, "Command3"), "取消(&N)");
}

TEST(ColumnWidthDialog, SetsTheTypedWidthAndCloses) {
    ColumnWidthDialogFixture c;
    QWidget* form = c.open();
    GuiFixture::child<QLineEdit>(form, "Text1")->setText("20");
    GuiFixture::click(form, "Command1");
    // B2:D9 covers columns 2 to 4, and each of them must get the new width, not just the one whose
    // width was shown.
    for (int column : {2, 3, 4})
        EXPECT_EQ(c.book->sheet("表一").columnWidths[column], 20);
    EXPECT_TRUE(c.book->sheet("表一").isProtected);
    EXPECT_TRUE(c.f.messages.shown.empty());
    EXPECT_EQ(GuiFixture::windowCount("Form3"), 0);
}

TEST(ColumnWidthDialog, AWrongWidthShowsTheRangeMessageAndCloses) {
    // Three ways to miss the range of 0 to 255: a number above it, a text that is no number, and
    // nothing at all.
    for (const QString& text : {QStringLiteral("300"), QStringLiteral("abc"), QString()}) {
        SCOPED_TRACE(text.toStdString());
        ColumnWidthDialogFixture c;
        QWidget* form = c.open();
        GuiFixture::child<QLineEdit>(form, "Text1")->setText(text);
        GuiFixture::click(form, "Command1");
        // Column C had no width before, so an entry would mean that something was written. count()
        // is used because it does not create an entry by looking.
        EXPECT_FALSE(c.book->sheet("表一").columnWidths.count(3));
        EXPECT_TRUE(c.book->sheet("表一").isProtected);
        ASSERT_EQ(c.f.messages.shown.size(), 1u);
        EXPECT_EQ(c.f.messages.shown[0].text, "列宽范围为0-255个字符.请输入正确的列宽！");
        // The dialog closes after the message too, so the user has to open it again to correct the
        // number.
        EXPECT_EQ(GuiFixture::windowCount("Form3"), 0);
    }
}

TEST(ColumnWidthDialog, FitAndCancelClose) {
    ColumnWidthDialogFixture c;
    c.book->sheet("表一").putText("C4", "很长很长的内容");
    GuiFixture::click(c.open(), "Command2");
    // C is column 3. Its text has 7 characters, for which the fake office reports a fitted width
    // of 8.
    EXPECT_EQ(c.book->sheet("表一").columnWidths[3], 8);
    EXPECT_TRUE(c.book->sheet("表一").isProtected);
    EXPECT_EQ(GuiFixture::windowCount("Form3"), 0);

    c.f.office().calls.clear();
    GuiFixture::click(c.open(), "Command3");
    EXPECT_TRUE(c.f.changingCalls().isEmpty());
    EXPECT_EQ(GuiFixture::windowCount("Form3"), 0);
    // One dialog for each call of open(): the first was closed by its fit button, so the second
    // call had to build another.
    EXPECT_EQ(c.host.built(), 2);
}

TEST(ToolDialogs, AreModelessAndCanBeOpenTogether) {
    ColumnWidthDialogFixture c;
    c.open();
    tools::ShowSheetSelection(c.f.env);
    tools::ShowPrintList(c.f.env);
    // Form3 is asked for a second time here, so four requests lead to three dialogs built.
    tools::ShowColumnWidth(c.f.env);
    for (const char* name : {"Form1", "Form3", "Form16"}) {
        EXPECT_EQ(GuiFixture::windowCount(name), 1) << name;
        EXPECT_FALSE(GuiFixture::window(name)->isModal()) << name;
    }
    EXPECT_EQ(c.host.built(), 3);
}

} // namespace

// The office ends while a dialog's button works on it: the button says so itself, as a toolbar
// command does, once; the loss it told is not told again by the next click.
TEST(ToolDialogs, AButtonThatLosesTheOfficeSaysSoOnce) {
    struct Case {
        const char* form;
        const char* button;
    };
    for (const Case& each : {Case{"Form1", "Command1"}, Case{"Form3", "Command1"}, Case{"Form3", "Command2"},
                             Case{"Form16", "Command2"}, Case{"Form16", "Command3"}}) {
        SCOPED_TRACE(std::string(each.form) + ' ' + each.button);
        // One fixture does for all three forms: it has a ticked sheet for Form1 and Form16 and a
        // selected range for Form3.
        ColumnWidthDialogFixture c;
        const QString form = QString::fromLatin1(each.form);
        if (form == "Form1")
            tools::ShowSheetSelection(c.f.env);
        else if (form == "Form3")
            c.open();
        else
            tools::ShowPrintList(c.f.env);
        QWidget* dialog = GuiFixture::window(form);
        ASSERT_NE(dialog, nullptr);
        if (form == "Form16") // one sheet chosen, so that printing and the preview reach the office
            GuiFixture::click(dialog, "Command1");
        c.f.backend.loss = office::OfficeLoss::NoAnswer; // left by an earlier run: not this button's
        // Set only after the dialog is open and filled, since from here on each office operation
        // fails and leaves the loss at Ended.
        c.f.office().failWhen = [&](const QString&, const QString&) {
            c.f.backend.loss = office::OfficeLoss::Ended;
            return true;
        };
        GuiFixture::click(dialog, each.button);
        // A button may run into several failing operations, yet the user must be told once, and of
        // the new loss rather than of the NoAnswer set before.
        ASSERT_EQ(c.f.messages.texts.size(), 1) << c.f.messages.texts.join(u'\n').toStdString();
        EXPECT_TRUE(c.f.messages.texts[0].startsWith("办公软件已结束，命令没有完成。"))
            << c.f.messages.texts[0].toStdString();
        // The command ended early, but the wait cursor must be taken back on this path as well.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

        // The office answers again, so a further message could come only from the loss already
        // reported.
        c.f.office().failWhen = nullptr;
        // Some buttons close their dialog even when the command fails. The window is looked up
        // again because the earlier pointer may no longer be valid.
        if (QWidget* still = GuiFixture::window(form))
            GuiFixture::click(still, each.button);
        EXPECT_EQ(c.f.messages.texts.size(), 1) << c.f.messages.texts.join(u'\n').toStdString();
    }
}
