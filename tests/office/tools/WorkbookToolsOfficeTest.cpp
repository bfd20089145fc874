/*
 * Runs the workbook tools against a running test office and checks what they leave in the
 * workbook, in their dialogs and in the print folder. The base fixture builds a small protected
 * project workbook, or its descendants open the template or a built sample; a test then calls a
 * tool, finds its dialog by object name, clicks its buttons and reads cells, colours, visibility
 * and protection back through the session. One office serves the whole process, so documents,
 * dialogs and printed files of one step must be gone before the next one counts or looks them up.
 * Expected values follow the index on 参数, where entry i stands in row 3 + i, its name in column B
 * and its tick in column C.
 */
#include "CountingDialogHost.h"
#include "FlatSpreadsheetFile.h"
#include "TestOffice.h"
#include "ToolsFixture.h"

#include "tools/PrintList.h"
#include "tools/WorkbookTools.h"

#include "office/CellValue.h"
#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "office/WordSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::CellValue;
using office::DialogId;
using office::SheetVisibility;

namespace {

// The dialogs need an application object; one for the whole process.
void ensureApplication() {
    // QApplication keeps a reference to argc and uses argv as long as it lives, so these are
    // static and not locals that would end with this call.
    static int argc = 1;
    static char name[] = "tools_office_tests";
    static char* argv[] = {name, nullptr};
    // The platform plugin is chosen while QApplication is constructed, so the variable has to be
    // set before that. A value already in the environment wins, which lets the dialogs be watched
    // on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // qApp is null until the first test has come through here; later tests find the same object.
    // It is not deleted, so it outlives every fixture.
    if (!qApp)
        new QApplication(argc, argv);
}

// Base of the tests here: the two sessions, a scripted user and a dialog host, bound together in
// one environment that each tool receives. The order of the members matters, because env is built
// from the ones declared before it and is destroyed before them.
class WorkbookToolsOffice : public ::testing::Test {
protected:
    TestOffice& testOffice = TestOffice::instance();
    office::SpreadsheetSession excel{testOffice.backend()};
    office::WordSession word{testOffice.backend()};
    // Answers are put in before a tool runs, since the tool asks while it is being called; what it
    // showed is read from here afterwards and adds up until a test clears it.
    ScriptedMessages messages;
    CountingDialogHost host;
    office::Environment env{excel, word, office::Settings{}, messages, host, programFolder()};
    // Holds the generated .fods files; it goes with the fixture, after TearDown has closed the
    // documents opened from them.
    QTemporaryDir folder;

    void SetUp() override {
        ensureApplication();
        // env needs the host to be built and the host needs env to work with, so the second link
        // is made here, before a test can open a dialog.
        host.setEnvironment(&env);
        // A fatal failure in SetUp keeps the test body from running, so no test tries to write a
        // workbook into a folder that does not exist.
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        // A test that stops at a failed assertion may leave its dialog open; it would be found by
        // name in the next test, and it belongs to an environment that is about to end.
        qDeleteAll(QApplication::topLevelWidgets());
        // deleteLater only posts an event and no event loop runs in these tests, so the pending
        // deletions are carried out by hand while the fixture's members still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        testOffice.closeAllDocuments();
    }

    // The session's application; each attach (every command makes one) may replace it, so a
    // test never keeps the reference across a command.
    office::Spreadsheet& app() {
        excel.attach();
        return excel.app();
    }
    // Taken from the settings in env, so the fixture protects with the same password that the
    // tools are given.
    const QString& password() const { return env.settings.protectionPassword; }

    // A project workbook the way the template lays one out: the index on 参数 from row 3 (a row
    // with an empty name stays empty), the marker on slzz, a sheet for every name but those in
    // missing, unticked sheets hidden, ticked names red, every sheet and the structure protected,
    // 参数 active.
    void openProjectWorkbook(const std::vector<IndexRow>& index, const QStringList& missing = {}) {
        // 参数 must stay the first entry, because the loop below writes the index through sheets[0].
        // It indexes anew each time, as push_back may move the elements and would leave a kept
        // reference dangling.
        std::vector<FlatSheet> sheets{
            {QStringLiteral("参数"), {}},
            {QStringLiteral("slzz"), {{QStringLiteral("A1"), env.settings.projectMarkerText}}}};
        for (std::size_t i = 0; i < index.size(); ++i) {
            // The position in the vector fixes the row: entry 0 goes to row 3 and entry 28 to row
            // 31. An entry with an empty name is skipped but still uses up its row, which is how a
            // test makes a gap in the index.
            const int row = 3 + int(i);
            if (index[i].sheet.isEmpty())
                continue;
            sheets[0].texts[QStringLiteral("B%1").arg(row)] = index[i].sheet;
            if (index[i].ticked)
                sheets[0].texts[QStringLiteral("C%1").arg(row)] = QStringLiteral("√");
            // A name that occurs twice in the index, or that is already one of the two fixed
            // sheets, must not add a second sheet, since sheet names are unique in a workbook.
            const bool known = std::any_of(sheets.begin(), sheets.end(),
                                           [&](const FlatSheet& sheet) { return sheet.name == index[i].sheet; });
            // A name in missing keeps its index row and its tick but gets no sheet.
            if (!known && !missing.contains(index[i].sheet))
                sheets.push_back({index[i].sheet, {{QStringLiteral("A1"), index[i].sheet + QStringLiteral("的内容")}}});
        }
        // The counter gives each workbook of a test its own file, 项目1.fods and then 项目2.fods, so a
        // second one does not overwrite the file of the first while that may still be open.
        const QString path = folder.filePath(QStringLiteral("项目%1.fods").arg(++m_files));
        ASSERT_TRUE(writeFlatSpreadsheet(path, sheets));
        app().openWorkbookCopy(path);
        // The flat file carries texts only, so colours and visibility are set in the open
        // document. This has to come before the protection below: a protected sheet refuses a new
        // font colour and a protected structure refuses to hide a sheet.
        for (std::size_t i = 0; i < index.size(); ++i) {
            if (index[i].sheet.isEmpty())
                continue;
            // Colour 3 is the red of a ticked name and 1 the colour of an unticked one, the pair
            // the tests compare with after a confirmation.
            app().setFontColorIndex(QStringLiteral("参数"), QStringLiteral("B%1").arg(3 + int(i)),
                                    index[i].ticked ? 3 : 1);
            if (!index[i].ticked && !missing.contains(index[i].sheet))
                app().setSheetVisible(index[i].sheet, false);
        }
        for (const FlatSheet& sheet : sheets)
            if (!missing.contains(sheet.name))
                app().protectSheet(sheet.name, password());
        // The structure is protected last, once no sheet has to be hidden any more.
        app().protectWorkbook(password());
        app().selectSheet(QStringLiteral("参数"));
    }

    QString text(const QString& sheet, const QString& address) {
        return office::toText(app().cellValue(sheet, address));
    }

    // Finds an open dialog by its object name, or gives null when none is showing. Deletions still
    // pending are carried out first and hidden windows are passed over, so a null result after a
    // click tells a test that the dialog has closed.
    static QWidget* window(const QString& objectName) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->objectName() == objectName && widget->isVisible())
                return widget;
        return nullptr;
    }
    // Passes a null dialog on as a null child, so a test can nest the call around window() and
    // assert once on the result.
    template <class Child> static Child* child(QWidget* dialog, const char* objectName) {
        return dialog ? dialog->findChild<Child*>(QString::fromLatin1(objectName)) : nullptr;
    }
    // The click runs the button's handlers before it returns, so their effects can be checked on
    // the next line. QAbstractButton ignores a click while it is disabled. The assertion leaves
    // this helper only, and the test itself goes on with the failure recorded.
    static void click(QWidget* dialog, const char* button) {
        auto* found = child<QAbstractButton>(dialog, button);
        ASSERT_NE(found, nullptr) << button;
        found->click();
    }

private:
    // Workbooks written so far in this test; see the file name in openProjectWorkbook.
    int m_files = 0;
};

// An index without gaps from row 3 to lastRow, with every third row ticked: 3, 6, 9 and so on. For
// lastRow 40 it has 38 entries, 表3 to 表40.
std::vector<IndexRow> filledIndex(int lastRow) {
    std::vector<IndexRow> index;
    for (int row = 3; row <= lastRow; ++row)
        index.push_back({QStringLiteral("表%1").arg(row), row % 3 == 0});
    return index;
}

// A null list gives no rows, so a missing widget shows up as a failed comparison and not as a
// crash.
QStringList rowsOf(QListWidget* list) {
    QStringList rows;
    for (int row = 0; list && row < list->count(); ++row)
        rows << list->item(row)->text();
    return rows;
}

// --- sheet selection ----------------------------------------------------------------------

TEST_F(WorkbookToolsOffice, SheetSelectionListsTheIndexUpToTheFirstEmptyNameAndAtMostTo31) {
    // The empty name stands in row 5 and ends the list there, so 银行询证函 in row 6 is left out
    // although it is ticked.
    openProjectWorkbook({{"货币资金", true}, {"实收资本", false}, {"", false}, {"银行询证函", true}});
    tools::ShowSheetSelection(env);
    auto* list = child<QListWidget>(window("Form1"), "List1");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowsOf(list), (QStringList{"货币资金", "实收资本"}));
    EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(1)->checkState(), Qt::Unchecked);
    // The first dialog is closed before the second workbook, so that the next search for Form1
    // cannot find the old one.
    click(window("Form1"), "Command3");

    // Rows 3 to 40 are filled, more than the dialog takes: it stops at row 31, which makes 31 - 3
    // + 1 = 29 items, the last at position 28.
    openProjectWorkbook(filledIndex(40));
    tools::ShowSheetSelection(env);
    list = child<QListWidget>(window("Form1"), "List1");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 29);
    EXPECT_EQ(list->item(28)->text(), "表31");
}

TEST_F(WorkbookToolsOffice, ConfirmingWithoutChangesRewritesTheIndexAndProtectsAgain) {
    openProjectWorkbook({{"表一", true}, {"表二", false}, {"表三", true}});
    // Another sheet is made active first, so that finding 参数 active afterwards is the work of the
    // tool and not of the fixture.
    app().selectSheet("slzz");
    tools::ShowSheetSelection(env);
    EXPECT_EQ(app().activeSheetName(), "参数");
    // A colour out of step with its tick is put right by the confirmation.
    app().unprotectSheet("参数", password());
    // 表一 is ticked, so its name should be red (3). 参数 also stays unprotected from here on, which
    // means that the protection checked at the end comes from the confirmation.
    app().setFontColorIndex("参数", "B3", 1);
    click(window("Form1"), "Command1");

    // The rows follow the index: 表一 in row 3, 表二 in row 4 and 表三 in row 5. No tick was changed, so
    // cells, colours and visibility must come out as the fixture made them.
    EXPECT_EQ(window("Form1"), nullptr);
    EXPECT_EQ(text("参数", "C3"), "√");
    EXPECT_EQ(text("参数", "C4"), "");
    EXPECT_EQ(text("参数", "C5"), "√");
    EXPECT_EQ(app().fontColorIndex("参数", "B3"), 3);
    EXPECT_EQ(app().fontColorIndex("参数", "B4"), 1);
    EXPECT_EQ(app().sheetVisibility("表一"), SheetVisibility::Visible);
    EXPECT_EQ(app().sheetVisibility("表二"), SheetVisibility::Hidden);
    EXPECT_EQ(app().activeSheetName(), "参数");
    EXPECT_TRUE(app().isSheetProtected("参数"));
    EXPECT_TRUE(app().isWorkbookProtected());
    EXPECT_TRUE(app().isVisible());
}

TEST_F(WorkbookToolsOffice, TheTicksShowAndHideTheSheets) {
    // 不存在 has row 6 of the index but no sheet, so ticking it asks the tool to show something that
    // is not there.
    openProjectWorkbook({{"表一", true}, {"表二", false}, {"表三", false}, {"不存在", false}}, {"不存在"});
    tools::ShowSheetSelection(env);
    auto* list = child<QListWidget>(window("Form1"), "List1");
    ASSERT_NE(list, nullptr);
    // Covers the changes one by one: 表一 goes from ticked to unticked, 表二 the other way, 表三 is left
    // alone and 不存在 is ticked without having a sheet.
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Checked);
    list->item(3)->setCheckState(Qt::Checked);
    click(window("Form1"), "Command1");

    EXPECT_EQ(app().sheetVisibility("表一"), SheetVisibility::Hidden);
    EXPECT_EQ(app().sheetVisibility("表二"), SheetVisibility::Visible);
    EXPECT_EQ(app().sheetVisibility("表三"), SheetVisibility::Hidden);
    EXPECT_EQ(text("参数", "C3"), "");
    EXPECT_EQ(text("参数", "C4"), "√");
    EXPECT_EQ(text("参数", "C6"), "√"); // a name without a sheet still gets its tick
    EXPECT_EQ(app().fontColorIndex("参数", "B6"), 3);
    EXPECT_TRUE(app().isSheetProtected("参数"));
    EXPECT_TRUE(app().isWorkbookProtected());
}

TEST_F(WorkbookToolsOffice, AnIndexProtectedWithAnotherPasswordIsLeftAsItWasWithoutAMessage) {
    openProjectWorkbook({{"表一", true}, {"表二", false}});
    // Only 参数 gets the other password; the structure and the other sheets keep the usual one. The
    // tool can therefore still change visibility but cannot write the ticks.
    app().unprotectSheet("参数", password());
    app().protectSheet("参数", QStringLiteral("别的密码"));
    tools::ShowSheetSelection(env);
    auto* list = child<QListWidget>(window("Form1"), "List1");
    ASSERT_NE(list, nullptr);
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(1)->setCheckState(Qt::Checked);
    click(window("Form1"), "Command1");

    EXPECT_TRUE(messages.shown.empty());
    // The dialog asked for the reverse, 表一 off and 表二 on; the cells still hold what the fixture
    // wrote.
    EXPECT_EQ(text("参数", "C3"), "√");
    EXPECT_EQ(text("参数", "C4"), "");
    // The visibility follows the ticks as they still stand.
    EXPECT_EQ(app().sheetVisibility("表一"), SheetVisibility::Visible);
    EXPECT_EQ(app().sheetVisibility("表二"), SheetVisibility::Hidden);
    EXPECT_TRUE(app().isSheetProtected("参数"));
    EXPECT_TRUE(app().isWorkbookProtected());
}

// --- print list ---------------------------------------------------------------------------

TEST_F(WorkbookToolsOffice, PrintsTheChosenSheetsInTheChosenOrderToFiles) {
    // The entries take rows 3 to 9, with blanks in 6, 7 and 8. Unlike the sheet selection, the
    // print list goes on past blank names, so 表九 is offered, while the unticked 表四 is not.
    openProjectWorkbook(
        {{"表三", true}, {"表四", false}, {"表五", true}, {"", false}, {"", false}, {"", false}, {"表九", true}});
    // The folder is shared by the tests of the process; files of an earlier print would spoil the
    // count of two below.
    QDir prints(testOffice.printFolder());
    for (const QString& old : prints.entryList(QDir::Files))
        prints.remove(old);

    tools::ShowPrintList(env);
    QWidget* form = window("Form16");
    auto* available = child<QListWidget>(form, "List1");
    auto* chosen = child<QListWidget>(form, "List2");
    ASSERT_NE(available, nullptr);
    EXPECT_EQ(rowsOf(available), (QStringList{"表三", "表五", "表九"}));
    // Nothing has been chosen yet, so these three buttons have nothing to act on. Command2 is
    // enabled even so.
    for (const char* disabled : {"Command6", "Command7", "Command3"})
        EXPECT_FALSE(child<QAbstractButton>(form, disabled)->isEnabled()) << disabled;
    EXPECT_TRUE(child<QAbstractButton>(form, "Command2")->isEnabled());

    // Row 2 is 表九. Moving it leaves the list without a selection, and the second click then takes
    // the first remaining name, 表三, so the chosen order differs from the order of the index.
    available->setCurrentRow(2);
    click(form, "Command1"); // 表九
    click(form, "Command1"); // no selection: the first, 表三
    EXPECT_EQ(rowsOf(chosen), (QStringList{"表九", "表三"}));
    click(form, "Command3");
    EXPECT_EQ(window("Form16"), nullptr);

    // QDir::Time puts the newest file first and Reversed turns that round, so files[0] is the
    // sheet printed first.
    QFileInfoList files = prints.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    ASSERT_EQ(files.size(), 2);
    EXPECT_TRUE(files[0].fileName().contains("表九")) << files[0].fileName().toStdString();
    EXPECT_TRUE(files[1].fileName().contains("表三")) << files[1].fileName().toStdString();
    EXPECT_GT(files[0].size(), 0);
}

TEST_F(WorkbookToolsOffice, APreviewThatCannotBeMadeShowsTheDialogAgainWithItsLists) {
    // The headless test office cannot show a print preview: every preview step fails.
    openProjectWorkbook({{"表三", true}, {"表四", true}});
    // A sheet other than 参数 is made active, so that the check on the active sheet at the end shows
    // where the tool leaves the user.
    app().selectSheet("表四");
    tools::ShowPrintList(env);
    QWidget* form = window("Form16");
    ASSERT_NE(form, nullptr);
    // Command5 moves both names to the chosen list at once, and Command2 then asks for the preview
    // that fails.
    click(form, "Command5");
    click(form, "Command2");
    // The same window object is expected, not a new one with the same name; its chosen list must
    // have survived the attempt.
    EXPECT_EQ(window("Form16"), form);
    EXPECT_EQ(rowsOf(child<QListWidget>(form, "List2")), (QStringList{"表三", "表四"}));
    EXPECT_EQ(app().activeSheetName(), "参数");
    EXPECT_TRUE(messages.shown.empty());
}

// --- protection wizards ---------------------------------------------------------------------

TEST_F(WorkbookToolsOffice, TheSheetWizardSwitchesTheActiveSheetOnly) {
    openProjectWorkbook({{"表一", true}, {"表二", true}});
    app().selectSheet("表一");
    // Cancel takes the protection off and Ok, further down, puts it on. 表二, 参数 and the structure
    // are checked as well, because only the active sheet may change.
    messages.answers = {office::MessageAnswer::Cancel};
    tools::ProtectSheetWizard(env);
    EXPECT_FALSE(app().isSheetProtected("表一"));
    EXPECT_TRUE(app().isSheetProtected("表二"));
    EXPECT_TRUE(app().isSheetProtected("参数"));
    EXPECT_TRUE(app().isWorkbookProtected());

    messages.answers = {office::MessageAnswer::Ok};
    tools::ProtectSheetWizard(env);
    EXPECT_TRUE(app().isSheetProtected("表一"));
    EXPECT_TRUE(app().isWorkbookProtected());
    // The list was not cleared in between, so it holds one message for each of the two runs.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[0].title, "工作表保护向导");
}

TEST_F(WorkbookToolsOffice, TheWorkbookWizardSwitchesTheStructureOnly) {
    openProjectWorkbook({{"表一", true}});
    // One sheet is unprotected and 参数 is protected before the wizard runs, so a wizard that
    // touched sheets in either direction would show in one of the two.
    app().unprotectSheet("表一", password());
    messages.answers = {office::MessageAnswer::Cancel};
    tools::ProtectWorkbookWizard(env);
    EXPECT_FALSE(app().isWorkbookProtected());
    EXPECT_TRUE(app().isSheetProtected("参数"));
    EXPECT_FALSE(app().isSheetProtected("表一"));

    messages.answers = {office::MessageAnswer::Ok};
    tools::ProtectWorkbookWizard(env);
    EXPECT_TRUE(app().isWorkbookProtected());
    EXPECT_TRUE(app().isSheetProtected("参数"));
    EXPECT_FALSE(app().isSheetProtected("表一"));
    EXPECT_EQ(messages.shown[0].title, "工作薄保护向导");
}

// --- column width ---------------------------------------------------------------------------

TEST_F(WorkbookToolsOffice, SetsTheTypedWidthOnTheSelectedColumns) {
    openProjectWorkbook({{"表一", true}});
    app().selectSheet("表一");
    // The width can only be set while the sheet is unprotected. It is protected again at once, so
    // the tool meets the sheet in its usual state and has to lift and restore the protection
    // itself.
    app().unprotectSheet("表一", password());
    app().selectRange("B2");
    app().setSelectionColumnWidth("12");
    app().protectSheet("表一", password());

    tools::ShowColumnWidth(env);
    QWidget* form = window("Form3");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(child<QLineEdit>(form, "Text1")->text(), "12");
    click(form, "Command3");

    // A drag from D1 back to B1: the width shown is the cursor's column, D.
    app().unprotectSheet("表一", password());
    // The cursor stays where the drag began, in D1, although the range is B1:D1. Only B was set to
    // 12 above, so the box tells whether the tool read the cursor's column or the first column of
    // the range.
    app().dragSelection("D1", "B1");
    app().protectSheet("表一", password());
    tools::ShowColumnWidth(env);
    form = window("Form3");
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(child<QLineEdit>(form, "Text1")->text(), QString::number(app().columnWidth("表一", "D")));
    child<QLineEdit>(form, "Text1")->setText("20");
    click(form, "Command1");
    EXPECT_EQ(window("Form3"), nullptr);
    // The width typed for one cursor column goes to the whole selection. The comparison has a
    // tolerance, since a width in characters need not come back from the office exactly.
    for (const char* column : {"B", "C", "D"})
        EXPECT_NEAR(app().columnWidth("表一", column), 20, 0.1) << column;
    EXPECT_TRUE(app().isSheetProtected("表一"));
    EXPECT_TRUE(messages.shown.empty());
}

TEST_F(WorkbookToolsOffice, AWrongWidthShowsTheRangeMessageAndChangesNothing) {
    openProjectWorkbook({{"表一", true}});
    app().selectSheet("表一");
    app().selectRange("C1");
    const double before = app().columnWidth("表一", "C");
    // A number above the limit of 255, a text that is no number, and an empty box: each must be
    // refused in the same way.
    for (const QString& typed : {QStringLiteral("300"), QStringLiteral("abc"), QString()}) {
        SCOPED_TRACE(typed.toStdString());
        // Each round expects exactly one message, so those of the round before are removed.
        messages.shown.clear();
        tools::ShowColumnWidth(env);
        QWidget* form = window("Form3");
        ASSERT_NE(form, nullptr);
        child<QLineEdit>(form, "Text1")->setText(typed);
        click(form, "Command1");
        // The dialog closes on a wrong entry too, and the message is all that tells the user of
        // it.
        EXPECT_EQ(window("Form3"), nullptr);
        ASSERT_EQ(messages.shown.size(), 1u);
        EXPECT_EQ(messages.shown[0].text, "列宽范围为0-255个字符.请输入正确的列宽！");
        EXPECT_NEAR(app().columnWidth("表一", "C"), before, 0.01);
        EXPECT_TRUE(app().isSheetProtected("表一"));
    }
}

// --- quick jump -----------------------------------------------------------------------------

TEST_F(WorkbookToolsOffice, QuickJumpBetweenTheIndexAndTheTickedSheets) {
    // Entry i is row 3 + i, so the three names stand in rows 3, 7 and 32 and the rows between them
    // have none. Row 32 is the last that the jump accepts, one more than the sheet selection
    // lists.
    std::vector<IndexRow> index(30);
    index[0] = {"表三", true};
    index[4] = {"表七", false};
    index[29] = {"表卅二", true};
    openProjectWorkbook(index);
    const QString rangeMessage = QStringLiteral("超出选择范围！请将鼠标定位在行号3至行号32之间，在使用本功能。");

    // A cell "X9<X2" is a drag from X9 up to X2: the cursor stays in X9.
    struct Jump {
        // The sheet that is active when the tool is called.
        QString from;
        QString cell;
        // The sheet expected to be active afterwards; it equals from when no jump takes place.
        QString landsOn;
        bool message;
    };
    // Rows 2 and 33 lie just outside the limits and bring the message. Row 7 is inside but
    // unticked, so nothing is shown and 参数 stays active. From any cell of 表三 the way leads back to
    // 参数. In the drags the cursor's row decides: C32<C2 starts in row 32 and jumps, while C2<C3
    // starts in row 2 and is refused although its range reaches row 3.
    const Jump jumps[] = {
        {"参数", "B2", "参数", true},        {"参数", "C33", "参数", true},     {"参数", "A3:D4", "表三", false},
        {"参数", "B32", "表卅二", false},    {"参数", "B7", "参数", false},     {"表三", "F40", "参数", false},
        {"参数", "C32<C2", "表卅二", false}, {"参数", "C3<C40", "表三", false}, {"参数", "C2<C3", "参数", true},
    };
    for (const Jump& jump : jumps) {
        SCOPED_TRACE((jump.from + u' ' + jump.cell).toStdString());
        messages.shown.clear();
        // An earlier jump has protected the sheet it landed on. Taking the protection off
        // everywhere it matters makes the checks below tell what this jump did.
        for (const QString& sheet : {QStringLiteral("参数"), jump.from, jump.landsOn})
            app().unprotectSheet(sheet, password());
        app().selectSheet(jump.from);
        // Only a text with "<" splits into two parts: "C32<C2" gives a drag from C32 to C2, while
        // "A3:D4" stays whole and is selected as a range.
        if (const QStringList drag = jump.cell.split(u'<'); drag.size() == 2)
            app().dragSelection(drag[0], drag[1]);
        else
            app().selectRange(jump.cell);
        tools::QuickJump(env);
        EXPECT_EQ(app().activeSheetName(), jump.landsOn);
        if (jump.message) {
            ASSERT_EQ(messages.shown.size(), 1u);
            EXPECT_EQ(messages.shown[0].text, rangeMessage);
            // A refused jump leaves 参数 unprotected, as the loop made it. In the other cases the
            // sheet landed on is protected, and that includes 参数 when the unticked row 7 keeps the
            // user there.
            EXPECT_FALSE(app().isSheetProtected("参数"));
        } else {
            EXPECT_TRUE(messages.shown.empty());
            EXPECT_TRUE(app().isSheetProtected(jump.landsOn));
        }
    }
}

// --- on the workbook template -----------------------------------------------------------------

class WorkbookToolsOnTheTemplate : public WorkbookToolsOffice {
protected:
    // The base part comes first, because the path and the session used here need its environment.
    // A skip or a fatal failure in SetUp keeps the test body from running.
    void SetUp() override {
        WorkbookToolsOffice::SetUp();
        const QString path = env.programFile(QStringLiteral("Quvena验资.xlt"));
        if (!QFileInfo::exists(path))
            GTEST_SKIP() << "no workbook template at " << path.toStdString();
        app().openWorkbook(path);
        // Without the project marker the tools' results on this workbook would say nothing about
        // the template, so the test stops here with a plain reason.
        ASSERT_TRUE(excel.checkProjectWorkbook(env.settings)) << "the template carries another marker";
        QStringList names;
        // Uses the bounds of the sheet selection, row 31 at most and an end at the first empty
        // name, so the tests can compare the dialog's rows with this list directly.
        for (int row = 3; row <= 31; ++row) {
            const QString name = text("参数", QStringLiteral("B%1").arg(row));
            if (name.isEmpty())
                break;
            names << name;
        }
        // The tests address index[1] and index[2], so at least three names are needed.
        ASSERT_GE(names.size(), 3);
        index = names;
    }
    QStringList index; // the template's sheet index, B3 down
};

TEST_F(WorkbookToolsOnTheTemplate, ChoosesTheWorkingSheets) {
    tools::ShowSheetSelection(env);
    auto* list = child<QListWidget>(window("Form1"), "List1");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(rowsOf(list), index);
    // Items 1 and 2 belong to rows 4 and 5 of 参数. The checks below expect the other names to be
    // ticked, as the template has them.
    list->item(1)->setCheckState(Qt::Unchecked);
    list->item(2)->setCheckState(Qt::Unchecked);
    click(window("Form1"), "Command1");

    for (int i = 0; i < index.size(); ++i) {
        SCOPED_TRACE(index[i].toStdString());
        const bool chosen = i != 1 && i != 2;
        EXPECT_EQ(text("参数", QStringLiteral("C%1").arg(3 + i)), chosen ? "√" : "");
        EXPECT_EQ(app().fontColorIndex("参数", QStringLiteral("B%1").arg(3 + i)), chosen ? 3 : 1);
        EXPECT_EQ(app().sheetVisibility(index[i]), chosen ? SheetVisibility::Visible : SheetVisibility::Hidden);
    }
    EXPECT_EQ(app().activeSheetName(), "参数");
    EXPECT_TRUE(app().isSheetProtected("参数"));
    EXPECT_TRUE(app().isWorkbookProtected());

    // The sheets left out are gone from the print list and cannot be jumped to.
    tools::ShowPrintList(env);
    auto* available = child<QListWidget>(window("Form16"), "List1");
    ASSERT_NE(available, nullptr);
    EXPECT_EQ(available->count(), index.size() - 2);
    EXPECT_FALSE(rowsOf(available).contains(index[1]));
    click(window("Form16"), "Command4");

    // Row 4 belongs to index[1], which has just been unticked, so the jump stays on 参数.
    app().selectRange("B4");
    tools::QuickJump(env);
    EXPECT_EQ(app().activeSheetName(), "参数");
    app().selectRange("B5");
    tools::ShowSheetSelection(env); // leaves 参数 active, reads the new ticks
    EXPECT_EQ(child<QListWidget>(window("Form1"), "List1")->item(1)->checkState(), Qt::Unchecked);
    click(window("Form1"), "Command3");
}

TEST_F(WorkbookToolsOnTheTemplate, PrintsTwoSheetsInTheChosenOrder) {
    QDir prints(testOffice.printFolder());
    for (const QString& old : prints.entryList(QDir::Files))
        prints.remove(old);
    tools::ShowPrintList(env);
    QWidget* form = window("Form16");
    auto* available = child<QListWidget>(form, "List1");
    ASSERT_NE(available, nullptr);
    EXPECT_EQ(rowsOf(available), index);
    // The third name is moved first; the second click has no selection and takes the first name,
    // so the files must come out as index[2] and then index[0].
    available->setCurrentRow(2);
    click(form, "Command1");
    click(form, "Command1");
    click(form, "Command3");

    const QFileInfoList files = prints.entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    ASSERT_EQ(files.size(), 2);
    // Without its last suffix the file name must equal the sheet name exactly, which is stricter
    // than finding the name somewhere in it.
    EXPECT_EQ(files[0].completeBaseName(), index[2]);
    EXPECT_EQ(files[1].completeBaseName(), index[0]);
}

TEST_F(WorkbookToolsOnTheTemplate, JumpsToAWorkingSheetAndBackAndSetsAWidthThere) {
    // Row 4 is entry 1, so the jump leads to index[1]; column C serves as well as column B.
    app().selectRange("C4");
    tools::QuickJump(env);
    EXPECT_EQ(app().activeSheetName(), index[1]);
    EXPECT_TRUE(app().isSheetProtected(index[1]));

    app().selectRange("B2:C2");
    tools::ShowColumnWidth(env);
    QWidget* form = window("Form3");
    ASSERT_NE(form, nullptr);
    child<QLineEdit>(form, "Text1")->setText("20");
    click(form, "Command1");
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_NEAR(app().columnWidth(index[1], "B"), 20, 0.1);
    EXPECT_NEAR(app().columnWidth(index[1], "C"), 20, 0.1);
    EXPECT_TRUE(app().isSheetProtected(index[1]));

    // Cancel unprotects the sheet the jump landed on. It stays unprotected during the jump back,
    // which is what the last check relies on.
    messages.answers = {office::MessageAnswer::Cancel};
    tools::ProtectSheetWizard(env);
    EXPECT_FALSE(app().isSheetProtected(index[1]));
    EXPECT_TRUE(app().isSheetProtected("参数"));

    tools::QuickJump(env);
    EXPECT_EQ(app().activeSheetName(), "参数");
    EXPECT_TRUE(app().isSheetProtected("参数"));
    EXPECT_FALSE(app().isSheetProtected(index[1])); // the jump protects where it lands only
}

// --- printed detail tables of the sample engagements ------------------------------------------

// The text of one page of a PDF file (in reading order, or laid out as printed), and its number
// of pages (poppler's tools).
QString pdfText(const QString& path, int page, bool layout = false) {
    // The same number as first and last page limits the output to that page.
    QStringList arguments{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page)};
    if (layout)
        arguments << QStringLiteral("-layout");
    QProcess text;
    // "-" as output file sends the text to standard output. If the program cannot be started the
    // result is an empty string, and the checks on its contents fail.
    text.start(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
    text.waitForFinished(60000);
    return QString::fromUtf8(text.readAllStandardOutput());
}

int pdfPages(const QString& path) {
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {path});
    info.waitForFinished(60000);
    const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+))"));
    const auto match = pages.match(QString::fromUtf8(info.readAllStandardOutput()));
    // No page count in the output, for instance because the tool is not there, gives 0, which is
    // below the least number of pages of every case.
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

class PrintedSamples : public WorkbookToolsOffice {
protected:
    void SetUp() override {
        WorkbookToolsOffice::SetUp();
        if (!QFileInfo::exists(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例.xls")))
            GTEST_SKIP() << "the samples are not built";
        // print() returns whatever the folder holds, so it has to be empty before the first call.
        QDir prints(testOffice.printFolder());
        for (const QString& old : prints.entryList(QDir::Files))
            prints.remove(old);
    }
    // The sheets of a sample printed by the print list, in this order: the files made.
    QFileInfoList print(const QString& sample, const QStringList& sheets) {
        // Goes through the print list itself, without its dialog: the names are offered, all moved
        // to the chosen side in their order and printed. The result lists the oldest file first,
        // so it follows that order, provided the caller has emptied the folder since the last
        // call.
        app().openWorkbookCopy(QStringLiteral(QUVENA_EXAMPLES_FOLDER "/") + sample);
        tools::PrintList list;
        list.setAvailable(sheets);
        list.moveAllRight();
        EXPECT_TRUE(list.print(
            env, [] {}, [] {}));
        return QDir(testOffice.printFolder()).entryInfoList(QDir::Files, QDir::Time | QDir::Reversed);
    }
};

// A detail table prints its filled rows only: three shareholders on one page, not a second one of
// empty rows; fifty on as many pages as they need, each page with the title, the entity, the
// index number and the headings. The rows hidden for the print are shown again afterwards.
TEST_F(PrintedSamples, DetailTablesPrintTheirFilledRowsWithTheHeadingsOnEveryPage) {
    struct Case {
        const char* sample;
        const char* sheet;
        // The page count is given as a range, since the exact number for fifty shareholders
        // depends on how the rows fall on the pages.
        int leastPages;
        int mostPages;
        QStringList shareholders; // the first and the last
    };
    const std::vector<Case> cases{
        {"设立示例.xls", "设立注册资本实收情况表", 1, 1, {"王振宇", "上海沛德投资管理有限公司"}},
        {"增资示例.xls", "新增注册资本实收情况表2", 1, 1, {}},
        {"设立示例50名股东.xls", "设立注册资本实收情况表", 2, 3, {}},
        {"公积转增示例50名股东.xls", "资本、盈余、未分配利润增资 (主参表)", 2, 4, {}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.sample);
        const QString sheet = QString::fromUtf8(each.sheet);
        const QFileInfoList files = print(QString::fromUtf8(each.sample), {sheet});
        ASSERT_EQ(files.size(), 1);
        const QString pdf = files.first().absoluteFilePath();
        const int pages = pdfPages(pdf);
        EXPECT_GE(pages, each.leastPages);
        EXPECT_LE(pages, each.mostPages);
        const QString title = text(sheet, QStringLiteral("A1"));
        const QString entity = text(sheet, QStringLiteral("A3"));
        // Any text contains the empty string, so an empty entity would let the check on each page
        // pass without proving anything.
        ASSERT_FALSE(entity.isEmpty());
        for (int page = 1; page <= pages; ++page) {
            SCOPED_TRACE(page);
            const QString printed = pdfText(pdf, page);
            EXPECT_TRUE(printed.contains(entity)) << printed.toStdString();
            // The reserve figures beside the allocation print on a page of their own that names
            // the engagement itself.
            if (printed.contains(QStringLiteral("转增来源余额表")))
                continue;
            EXPECT_TRUE(printed.contains(title)) << printed.toStdString();
            EXPECT_TRUE(printed.contains(QStringLiteral("索引号："))) << printed.toStdString();
            EXPECT_TRUE(printed.contains(QStringLiteral("股东名称"))) << printed.toStdString();
        }
        // Only a case that must fit on one page names shareholders, so the first, the last and the
        // total row can be looked for on page 1.
        if (!each.shareholders.isEmpty()) {
            const QString printed = pdfText(pdf, 1);
            for (const QString& name : each.shareholders)
                EXPECT_TRUE(printed.contains(name)) << name.toStdString();
            EXPECT_TRUE(printed.contains(QStringLiteral("合计")));
        }
        // Every row of the table is there again.
        EXPECT_FALSE(app().rowsHidden(sheet, 9, 57));
        // Besides the whole range, the rows 9, 21, 33, 45 and 57 are asked one by one, so that a
        // single hidden row among them is seen too.
        for (int row = 9; row <= 57; row += 12)
            EXPECT_FALSE(app().rowsHidden(sheet, row, row)) << row;
        // The next case counts the files of its own print, so the document is closed and the
        // folder emptied and made again.
        testOffice.closeAllDocuments();
        QDir(testOffice.printFolder()).removeRecursively();
        QDir().mkpath(testOffice.printFolder());
    }
}

// The bank confirmation prints its payments only: three on the one page of the letter, fifty on
// the pages they take, each page after the first beginning with the table's heading row, the
// total and the bank's reply block on the last. Its rows are all there again afterwards.
TEST_F(PrintedSamples, TheBankConfirmationPrintsItsPaymentsWithTheHeadingOnEveryPage) {
    struct Case {
        const char* sample;
        int leastPages;
        int mostPages;
        QStringList payers; // the first and the last
    };
    const std::vector<Case> cases{
        {"设立示例.xls", 1, 1, {"王振宇", "上海沛德投资管理有限公司"}},
        {"设立示例50名股东.xls", 2, 3, {}},
    };
    const QString letter = QStringLiteral("银行询证函");
    for (const Case& each : cases) {
        SCOPED_TRACE(each.sample);
        const QFileInfoList files = print(QString::fromUtf8(each.sample), {letter});
        ASSERT_EQ(files.size(), 1);
        const QString pdf = files.first().absoluteFilePath();
        const int pages = pdfPages(pdf);
        EXPECT_GE(pages, each.leastPages);
        EXPECT_LE(pages, each.mostPages);
        // Rows 11 to 60 are the fifty payment rows of the letter; a row counts as a payment when
        // its column K is filled, and its payer is in column A. This list, read from the workbook,
        // is what the printed text is measured against.
        QStringList payers;
        for (int row = 11; row <= 60; ++row)
            if (!text(letter, QStringLiteral("K%1").arg(row)).isEmpty())
                payers << text(letter, QStringLiteral("A%1").arg(row));
        QString printed;
        for (int page = 1; page <= pages; ++page) {
            const QString onPage = pdfText(pdf, page, true);
            // The layout output indents the text as printed, so the blanks are trimmed before the
            // page is compared with the first heading.
            if (page > 1) {
                EXPECT_TRUE(onPage.trimmed().startsWith(QStringLiteral("缴款人"))) << page << onPage.toStdString();
            }
            printed += onPage;
        }
        // Checks the scan of the workbook before the print is judged by it: a list that missed the
        // first or last payer would make the comparison below too easy.
        for (const QString& payer : each.payers)
            EXPECT_TRUE(payers.contains(payer)) << payer.toStdString();
        // Every payment and nothing else: one purpose a printed row (a long name may wrap).
        for (const QString& payer : payers)
            EXPECT_TRUE(printed.contains(payer.left(6))) << payer.toStdString();
        EXPECT_EQ(printed.count(QStringLiteral("投资款")), payers.size()) << printed.toStdString();
        const QString last = pdfText(pdf, pages, true);
        EXPECT_TRUE(last.contains(QStringLiteral("信息证明无误"))) << last.toStdString();
        // The total stands in D61, right below the last payment row.
        const double total = app().cellValue(letter, QStringLiteral("D61")).number;
        EXPECT_GT(total, 0.0);
        // The amount is searched as the letter prints it, with grouped thousands and two decimals:
        // 1234567.8 becomes 1,234,567.80.
        EXPECT_TRUE(last.contains(QLocale(QLocale::English).toString(total, 'f', 2))) << last.toStdString();
        EXPECT_FALSE(app().rowsHidden(letter, 11, 60));
        // Single rows again, 11, 18 and so on up to 60, so both ends of the payment range are
        // among them.
        for (int row = 11; row <= 60; row += 7)
            EXPECT_FALSE(app().rowsHidden(letter, row, row)) << row;
        testOffice.closeAllDocuments();
        QDir(testOffice.printFolder()).removeRecursively();
        QDir().mkpath(testOffice.printFolder());
    }
}

} // namespace
