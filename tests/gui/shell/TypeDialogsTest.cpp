/*
 * Drives the two dialogs that choose a type, Form4 and Form8, against the fake office of a
 * GuiHarness. A test opens Form4 through the harness's dialog host or makes Form8 itself and calls
 * start(), then sets the text of Combo1 and confirms with Command1 or a key. The outcome is read
 * from the fake workbook (cell E1, hidden columns, protection), the recorded messages and the
 * signals of Form8. Clicks and keys act at once, but a closed dialog is deleted later, so
 * flushDeletions() has to run before a test relies on it being gone and while the harness still
 * lives.
 */
#include "app/StartupTypeDialog.h"
#include "app/VerificationTypeDialog.h"

#include "GuiHarness.h"
#include "TypeCases.h"
#include "types/VerificationType.h"

#include <QComboBox>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::DialogId;

namespace {

// Counts the paint events of the widget it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;
    // Returns the base class's answer, which is false, so the watched widget still receives the
    // event and paints as it would without the counter.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The titles follow the object tree, not the layout on screen. A caller that compares the whole
// list therefore also fixes the order of the boxes among their parents' children.
QStringList groupTitles(QWidget* dialog) {
    QStringList titles;
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>())
        titles << box->title();
    return titles;
}

// Shared by the Form4 and Form8 tests. An ASSERT that fails in here leaves this helper but not the
// calling test, which runs on with its own checks.
void expectTypeList(QWidget* dialog) {
    auto* combo = dialog->findChild<QComboBox*>("Combo1");
    ASSERT_TRUE(combo);
    EXPECT_TRUE(combo->isEditable());
    // This start value also serves the reopening tests: a dialog that shows 设立 again after another
    // type was set must be a new one.
    EXPECT_EQ(combo->currentText(), u"设立");
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    QStringList expected;
    for (const TypeCase& type : kTypeCases)
        expected << QString::fromUtf16(type.listText);
    // One comparison covers number, order and wording of the entries, so a type added to
    // kTypeCases must appear at the same place in the box.
    EXPECT_EQ(items, expected);
    auto* confirm = dialog->findChild<QPushButton*>("Command1");
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->text(), u"确定(Y)");
}

// The host is asked for the widget again after show() because show() hands nothing back. The
// pointer must not be used once the dialog was closed and flushDeletions() has run.
QWidget* openForm4(GuiHarness& harness) {
    harness.dialogs.show(DialogId::VerificationType);
    return harness.dialogs.instance(DialogId::VerificationType);
}

// setEditText() replaces the text without picking a list entry, so it works for listed and for
// free text. click() runs the connected handler before it returns: afterwards the command is done
// and its results can be checked. Both controls must exist, since neither lookup is tested for
// null.
void choose(QWidget* dialog, const QString& text) {
    dialog->findChild<QComboBox*>("Combo1")->setEditText(text);
    dialog->findChild<QPushButton*>("Command1")->click();
}

TEST(Form4, HasItsControlsAndTexts) {
    GuiHarness harness;
    QWidget* form4 = openForm4(harness);
    ASSERT_TRUE(form4);
    EXPECT_EQ(form4->windowTitle(), u"  验资类型");
    EXPECT_FALSE(form4->isModal());
    expectTypeList(form4);
    EXPECT_EQ(groupTitles(form4), (QStringList{"请选择", "说明"}));
    QStringList labels;
    for (QLabel* label : form4->findChildren<QLabel*>())
        labels << label->text();
    // The labels are searched with contains(), so their order and further labels do not matter
    // here, unlike the group titles above.
    EXPECT_TRUE(labels.contains(u"验资类型："));
    EXPECT_TRUE(labels.contains(u"请在该下拉框内选择验资类型，然后单击“确定”。"));
}

TEST(Form4, EachTypeLaysTheWorkbookOutAndTheDialogIsBuiltAnewAfterwards) {
    for (const TypeCase& type : kTypeCases) {
        // A fresh harness for each type keeps columns hidden by one type from showing up in the
        // check of the next.
        GuiHarness harness;
        FakeSpreadsheet& office = harness.runningOfficeWithProject();
        QWidget* form4 = openForm4(harness);
        ASSERT_TRUE(form4);
        bool busyAtNotice = false;
        // The hook runs while the command is inside its message, which is the one moment the wait
        // cursor can be seen from here. overrideCursor() is null when no cursor is set, so it is
        // tested before its shape is read.
        harness.messages.onAsk = [&](const ShownMessage&) {
            busyAtNotice =
                QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        };
        choose(form4, QString::fromUtf16(type.listText));
        FakeWorkbook& workbook = office.activeWorkbook();
        // What the box lists and what E1 receives are separate fields of the case, so a change of
        // one wording need not touch the other.
        EXPECT_EQ(workbook.sheet(types::sheets::archiveParameters).cell("E1").value.text,
                  QString::fromUtf16(type.typeCell));
        EXPECT_EQ(hiddenParameterColumns(workbook), QString::fromLatin1(type.hiddenColumns));
        EXPECT_TRUE(workbook.sheet(types::sheets::parameters).isProtected);
        EXPECT_FALSE(harness.dialogs.isOpen(DialogId::VerificationType));
        // The closed dialog may still be asked, because its deletion is pending until
        // flushDeletions() further down.
        EXPECT_FALSE(form4->isVisible());
        const bool notice = QString::fromUtf16(type.listText) == u"分期补足后增资";
        // Just one type brings a notice. For the others the count must be 0, so a stray message
        // fails the test as well.
        EXPECT_EQ(harness.messages.shown.size(), notice ? 1u : 0u);
        if (notice) {
            EXPECT_TRUE(busyAtNotice); // the command was still running
        }
        // Null means that each cursor the command set was also taken back, on the path with the
        // notice too.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

        // Lets the old dialog go before the next one is opened. The new one must start at 设立 and
        // not at the type just chosen.
        GuiHarness::flushDeletions();
        QWidget* again = openForm4(harness);
        ASSERT_TRUE(again);
        EXPECT_EQ(again->findChild<QComboBox*>("Combo1")->currentText(), u"设立");
    }
}

// A text that names no type is no error for the user: the dialog closes, no message appears, no
// column is hidden and E1 stays empty.
TEST(Form4, TypedTextsOfNoTypeCloseSilently) {
    for (const char16_t* text : kTextsOfNoType) {
        GuiHarness harness;
        FakeSpreadsheet& office = harness.runningOfficeWithProject();
        choose(openForm4(harness), QString::fromUtf16(text));
        EXPECT_EQ(hiddenParameterColumns(office.activeWorkbook()), u"");
        EXPECT_TRUE(office.activeWorkbook().sheet(types::sheets::archiveParameters).cell("E1").value.isEmpty());
        EXPECT_TRUE(harness.messages.shown.empty());
        EXPECT_FALSE(harness.dialogs.isOpen(DialogId::VerificationType));
    }
}

TEST(Form4, TypedTextIsTakenAsTypedWithoutCompletion) {
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    QWidget* form4 = openForm4(harness);
    auto* combo = form4->findChild<QComboBox*>("Combo1");
    // The box starts with 设立, so it is emptied first. The window is made active before setFocus(),
    // since a widget gets the keyboard focus only in an active window.
    combo->lineEdit()->clear();
    QApplication::setActiveWindow(form4);
    combo->lineEdit()->setFocus();
    // Chinese text arrives from the input method, one committed character at a time.
    for (const QChar ch : QStringLiteral("分期")) {
        // sendEvent() delivers the commit directly, so the text is complete after the loop without
        // running the event loop. The characters pass through the line edit's own input handling,
        // which setEditText() would go round.
        QInputMethodEvent commit;
        commit.setCommitString(QString(ch));
        QCoreApplication::sendEvent(combo->lineEdit(), &commit);
    }
    // 分期 is the beginning of 分期补足后增资. Inline completion, which an editable QComboBox has by
    // default, would have turned it into that entry.
    EXPECT_EQ(combo->currentText(), u"分期");
    // Return is the key on which an editable QComboBox by default adds its text as a new entry.
    // The count of 7 must therefore be taken after it.
    QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
    EXPECT_EQ(combo->count(), 7); // nothing typed joins the list
    form4->findChild<QPushButton*>("Command1")->click();
    // Had the text been completed to the longer entry, that type would have been applied here. An
    // untouched workbook shows that the short text was taken literally.
    EXPECT_EQ(hiddenParameterColumns(office.activeWorkbook()), u"");
    EXPECT_TRUE(office.activeWorkbook().sheet(types::sheets::archiveParameters).cell("E1").value.isEmpty());
}

// The user picks or types the type and presses Enter: the dialog confirms once, as with 确定.
TEST(TypeDialogs, EnterInTheTypesTextConfirms) {
    // The key arrives at the text where it is typed into, at the box where the box has the focus
    // (on a real screen the box then passes it to its text past the text's event filters).
    for (const bool atTheBox : {false, true}) {
        SCOPED_TRACE(atTheBox ? "Enter at the box" : "Enter at its text");
        GuiHarness harness;
        FakeSpreadsheet& office = harness.runningOfficeWithProject();
        QWidget* form4 = openForm4(harness);
        auto* combo = form4->findChild<QComboBox*>("Combo1");
        // Counts the clicks the key leads to. Enter can reach the button by more than one way,
        // such as the text's own handling and the dialog's default button, and a second click
        // would confirm twice.
        QSignalSpy confirmed(form4->findChild<QPushButton*>("Command1"), &QPushButton::clicked);
        combo->setEditText(QStringLiteral("减资"));
        QTest::keyClick(atTheBox ? static_cast<QWidget*>(combo) : combo->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(confirmed.count(), 1);
        EXPECT_EQ(office.activeWorkbook().sheet(types::sheets::archiveParameters).cell("E1").value.text, u"减资");
        EXPECT_FALSE(harness.dialogs.isOpen(DialogId::VerificationType));
    }
    {
        GuiHarness harness;
        auto* form8 = new app::StartupTypeDialog(harness.env);
        // Form8 is not opened through the dialog host here, so the test itself arranges that
        // closing deletes it.
        form8->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy mainWindow(form8, &app::StartupTypeDialog::mainWindowRequested);
        form8->start();
        auto* combo = form8->findChild<QComboBox*>("Combo1");
        combo->setEditText(QStringLiteral("增资"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        EXPECT_EQ(mainWindow.count(), 1);
        // No office ran before start(), so this pointer is checked before the workbook is read
        // through it.
        ASSERT_TRUE(harness.backend.running);
        EXPECT_EQ(
            harness.backend.running->activeWorkbook().sheet(types::sheets::archiveParameters).cell("E1").value.text,
            u"增资");
        GuiHarness::flushDeletions();
    }
}

TEST(Form4, OnAForeignWorkbookTheDialogGoesFirstThenTheMessage) {
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    // Overwriting A1 of the sheet slzz is enough to make the workbook count as a foreign one.
    office.activeWorkbook().sheet("slzz").putText("A1", "别的工作簿");
    QWidget* form4 = openForm4(harness);
    // Starts as true, so the check below can pass only if the hook really ran and found the dialog
    // hidden.
    bool visibleAtMessage = true;
    harness.messages.onAsk = [&](const ShownMessage&) { visibleAtMessage = form4->isVisible(); };
    choose(form4, QStringLiteral("增资"));
    ASSERT_EQ(harness.messages.shown.size(), 1u);
    EXPECT_EQ(harness.messages.shown[0].text, u"非标准验资项目表格！请打开或者新建标准验资项目表。");
    EXPECT_FALSE(visibleAtMessage);
    EXPECT_EQ(hiddenParameterColumns(office.activeWorkbook()), u"");
}

TEST(Form4, ClosingItsFrameReleasesTheInstance) {
    GuiHarness harness;
    QWidget* form4 = openForm4(harness);
    // Leaves a trace in the first dialog: if the host handed out the same one again, it would show
    // 减资 instead of 设立.
    form4->findChild<QComboBox*>("Combo1")->setEditText("减资");
    form4->close();
    EXPECT_FALSE(harness.dialogs.isOpen(DialogId::VerificationType));
    GuiHarness::flushDeletions();
    EXPECT_EQ(openForm4(harness)->findChild<QComboBox*>("Combo1")->currentText(), u"设立");
}

TEST(Form8, StartsHiddenWithANewWorkbookAndConfirmingOpensTheMainWindow) {
    for (const TypeCase& type : kTypeCases) {
        GuiHarness harness; // no office running
        auto* form8 = new app::StartupTypeDialog(harness.env);
        form8->setAttribute(Qt::WA_DeleteOnClose);
        QSignalSpy mainWindow(form8, &app::StartupTypeDialog::mainWindowRequested);
        // Both spies are in place before start(), so a signal sent too early would be counted too.
        QSignalSpy abandoned(form8, &app::StartupTypeDialog::abandoned);
        form8->start();
        ASSERT_TRUE(harness.backend.running);
        FakeSpreadsheet& office = *harness.backend.running;
        EXPECT_TRUE(form8->isVisible());
        // The office stays hidden while the choice is open and is shown by the confirm, as the
        // check after choose() tells.
        EXPECT_FALSE(office.visible);
        // The office was launched by start() and holds just the new workbook. Where a project is
        // already open the count is 2, as in the tests below.
        EXPECT_EQ(office.workbookCount(), 1);

        choose(form8, QString::fromUtf16(type.listText));
        EXPECT_EQ(mainWindow.count(), 1);
        // The two signals are alternatives: a confirm sends mainWindowRequested once and abandoned
        // not at all, closing the frame does the reverse.
        EXPECT_EQ(abandoned.count(), 0);
        EXPECT_TRUE(office.visible);
        FakeWorkbook& workbook = office.activeWorkbook();
        EXPECT_EQ(workbook.sheet(types::sheets::archiveParameters).cell("E1").value.text,
                  QString::fromUtf16(type.typeCell));
        EXPECT_EQ(hiddenParameterColumns(workbook), QString::fromLatin1(type.hiddenColumns));
        EXPECT_TRUE(workbook.sheet(types::sheets::parameters).isProtected);
        GuiHarness::flushDeletions();
    }
}

TEST(Form8, HasItsControlsAndTexts) {
    GuiHarness harness;
    // Never started or shown, so the texts checked here have to be set by the constructor. No
    // office is needed for that.
    app::StartupTypeDialog form8(harness.env);
    EXPECT_EQ(form8.objectName(), u"Form8");
    EXPECT_EQ(form8.windowTitle(), u"  选择验资类型");
    expectTypeList(&form8);
    EXPECT_EQ(form8.findChild<QGroupBox*>("Frame1")->title(), u"选择验资类型");
    EXPECT_EQ(form8.findChild<QGroupBox*>("Frame2")->title(), u"说明");
    EXPECT_EQ(form8.findChild<QLabel*>("Label1")->text(), u"类型：");
    EXPECT_EQ(form8.findChild<QLabel*>("Label2")->text(), u"请在该下拉框内选择验资类型，然后单击“确定”。");
    // A pixmap that could not be loaded is null, so this notices a missing picture.
    EXPECT_FALSE(form8.findChild<QLabel*>("Picture1")->pixmap().isNull());
}

// The user sees the dialog before the office is asked for anything: it is shown and painted
// when the workbook template starts to load (and when the office is reached), and the
// template has loaded when start() returns.
TEST(Form8, IsPaintedBeforeTheWorkbookTemplateLoads) {
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    app::StartupTypeDialog form8(harness.env);
    PaintCounter counter;
    form8.installEventFilter(&counter);
    // With -1 a template that was never loaded differs from one loaded before the first paint (0).
    // Both fail the check for at least 1.
    int paintsAtLoad = -1;
    bool visibleAtLoad = false;
    // Used as a probe, not to make anything fail: the fake asks it about an operation, it notes
    // the state of the dialog at openWorkbook and returns false, so the operation goes on.
    office.failWhen = [&](const QString& operation, const QString&) {
        if (operation == u"openWorkbook") {
            paintsAtLoad = counter.paints;
            visibleAtLoad = form8.isVisible();
        }
        return false;
    };
    form8.start();
    EXPECT_TRUE(visibleAtLoad);
    EXPECT_GE(paintsAtLoad, 1);
    // The project that was already open plus the new workbook from the template.
    EXPECT_EQ(office.workbookCount(), 2);
    EXPECT_TRUE(
        office.calls.contains(QStringLiteral("openWorkbook ") + harness.env.templateFile(types::kWorkbookTemplate)));
    EXPECT_FALSE(office.visible);
}

TEST(Form8, ClosedThroughItsFrameItShowsTheOfficeAgainAndEndsTheProgram) {
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    auto* form8 = new app::StartupTypeDialog(harness.env);
    form8->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy mainWindow(form8, &app::StartupTypeDialog::mainWindowRequested);
    QSignalSpy abandoned(form8, &app::StartupTypeDialog::abandoned);
    form8->start();
    EXPECT_FALSE(office.visible);
    form8->close();
    EXPECT_EQ(abandoned.count(), 1);
    EXPECT_EQ(mainWindow.count(), 0);
    EXPECT_TRUE(office.visible);
    // Both workbooks stay open, 1 + 1 = 2: giving up does not close the one start() added. No
    // column is hidden in the active one, so no type was applied.
    EXPECT_EQ(office.workbookCount(), 2);
    EXPECT_EQ(hiddenParameterColumns(office.activeWorkbook()), u"");
    GuiHarness::flushDeletions();
}

// Escape closes a dialog as its close box does, wherever the focus is: Form4 and 关于 release
// their instance, Form8 shows the office again and ends the program without applying a type.
TEST(TypeDialogs, EscapeClosesAsTheCloseBoxDoes) {
    for (const DialogId id : {DialogId::VerificationType, DialogId::About}) {
        GuiHarness harness;
        FakeSpreadsheet& office = harness.runningOfficeWithProject();
        harness.dialogs.show(id);
        QWidget* dialog = harness.dialogs.instance(id);
        ASSERT_TRUE(dialog);
        SCOPED_TRACE(dialog->objectName().toStdString());
        // Focus settles only once the window is active, so the key is held back until then.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        // Where no child has the focus, the key goes to the dialog itself.
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        QTest::keyClick(focus, Qt::Key_Escape);
        EXPECT_FALSE(harness.dialogs.isOpen(id));
        EXPECT_EQ(hiddenParameterColumns(office.activeWorkbook()), u"");
        GuiHarness::flushDeletions();
    }
    GuiHarness harness;
    FakeSpreadsheet& office = harness.runningOfficeWithProject();
    auto* form8 = new app::StartupTypeDialog(harness.env);
    form8->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy mainWindow(form8, &app::StartupTypeDialog::mainWindowRequested);
    QSignalSpy abandoned(form8, &app::StartupTypeDialog::abandoned);
    form8->start();
    auto* combo = form8->findChild<QComboBox*>("Combo1");
    // A valid type is entered first, so that an Escape mistaken for a confirm would send
    // mainWindowRequested and be noticed.
    combo->setEditText(QStringLiteral("减资"));
    QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
    EXPECT_EQ(abandoned.count(), 1);
    EXPECT_EQ(mainWindow.count(), 0);
    EXPECT_TRUE(office.visible);
    EXPECT_EQ(hiddenParameterColumns(office.activeWorkbook()), u"");
    GuiHarness::flushDeletions();
}

} // namespace

namespace {

// The office ends while 确定 lays the workbook out: the button says so at once, as a toolbar
// command does; the start-up dialog opens the main window all the same.
TEST(TypeDialogs, AConfirmThatLosesTheOfficeSaysSo) {
    for (const bool startUp : {false, true}) {
        SCOPED_TRACE(startUp ? "Form8" : "Form4");
        GuiHarness harness;
        FakeSpreadsheet& office = harness.runningOfficeWithProject();
        QWidget* dialog = nullptr;
        // Declared after the harness and so destroyed before it, while the environment the dialog
        // was given still exists.
        std::unique_ptr<app::StartupTypeDialog> form8;
        if (startUp) {
            form8 = std::make_unique<app::StartupTypeDialog>(harness.env);
            form8->start();
            dialog = form8.get();
        } else {
            dialog = openForm4(harness);
        }
        ASSERT_TRUE(dialog);
        harness.backend.loss = office::OfficeLoss::NoAnswer; // an earlier run's: not this button's
        // The office ends once the project marker has been read.
        office.failWhen = [&](const QString& operation, const QString&) {
            if (operation == QStringLiteral("cellValue"))
                return false;
            harness.backend.loss = office::OfficeLoss::Ended;
            return true;
        };
        QSignalSpy mainWindow(form8.get(), &app::StartupTypeDialog::mainWindowRequested);
        choose(dialog, QStringLiteral("增资"));
        // Exactly one message, and it must speak of the office having ended: the NoAnswer set
        // above must neither be reported nor hide the new loss.
        ASSERT_EQ(harness.messages.shown.size(), 1u);
        EXPECT_EQ(harness.messages.shown[0].text,
                  u"办公软件已结束，命令没有完成。再次执行命令时将重新连接或启动办公软件。");
        if (startUp) {
            // The failed layout does not hold up the start of the program: the signal is still
            // sent once.
            EXPECT_EQ(mainWindow.count(), 1);
        }
        GuiHarness::flushDeletions();
    }
}

} // namespace
