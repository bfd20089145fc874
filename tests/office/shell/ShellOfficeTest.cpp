/*
 * Drives the type dialogs, the tool window and the reports against a real office and checks what
 * they leave in the workbook. Each test makes its own OfficeHarness, whose sessions reach the
 * office through a TestBackend, while the checks read the office directly and so neither count as
 * attaches nor fill the sessions under test. A test brings up a workbook, works the widgets by
 * their object names and then reads cells, hidden columns, protection and messages back. The tests
 * share one office, so the harness closes its dialogs and then the documents when it ends, and
 * workbook counts are compared with a count taken earlier.
 */
#include "app/StartupTypeDialog.h"
#include "app/ToolWindow.h"
#include "app/WidgetDialogHost.h"
#include "office/Address.h"
#include "office/OfficeBackend.h"
#include "office/OfficeError.h"
#include "office/Spreadsheet.h"
#include "office/WordProcessor.h"

#include "ShellTestSupport.h"
#include "TestOffice.h"
#include "TypeCases.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolBar>

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::DialogId;
using office::MessageAnswer;

namespace {

// The widgets need an application object; one serves the whole binary.
class WidgetsEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // QApplication keeps a reference to argc and the argv pointer for its whole life, so these
        // must outlive SetUp.
        static int argc = 1;
        static char name[] = "shell_office_tests";
        static char* argv[] = {name, nullptr};
        m_app = new QApplication(argc, argv);
        // Tests close windows themselves, and closing the last one must not ask the application to
        // quit.
        QApplication::setQuitOnLastWindowClosed(false);
    }
    // Runs after the last test, so the application goes before main() returns and not during
    // static destruction.
    void TearDown() override { delete m_app; }

private:
    QApplication* m_app = nullptr;
};
// The constant exists for its initializer, which registers the environment before main() runs the
// tests. Google Test owns and deletes the environment.
const auto* const kWidgets = ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

// The test office, seen through a backend that can pretend no office is running (attach
// fails, the first use of the reference reaches the office as a start would) and counts
// the attach steps.
class TestBackend : public office::OfficeBackend {
public:
    // Read at every attach, so a test may switch it after the harness is built.
    bool officeRunning = true;
    int attachCalls = 0;
    std::shared_ptr<office::Spreadsheet> attachSpreadsheet() override {
        // Counted before the check, so an attempt that fails counts too.
        ++attachCalls;
        if (!officeRunning)
            throw office::OfficeError(QStringLiteral("no office is running"));
        return TestOffice::instance().backend().attachSpreadsheet();
    }
    // Ignores officeRunning and is not counted: it is the way to the office that remains after a
    // failed attach.
    std::shared_ptr<office::Spreadsheet> startSpreadsheet() override {
        return TestOffice::instance().backend().startSpreadsheet();
    }
    std::shared_ptr<office::WordProcessor> startWordProcessor() override {
        return TestOffice::instance().backend().startWordProcessor();
    }
};

// Makes one sheet whose single row holds a1 as text in its first cell, or an empty cell when a1 is
// empty. The text is escaped, but the name goes in as it is and must hold no XML special
// characters. The 20 repeated columns reach from A to T, which covers the columns D to R that the
// checks ask about.
QString flatSheet(const QString& name, const QString& a1) {
    QString cell = a1.isEmpty() ? QStringLiteral("<table:table-cell/>")
                                : QStringLiteral("<table:table-cell office:value-type=\"string\"><text:p>%1</text:p>"
                                                 "</table:table-cell>")
                                      .arg(a1.toHtmlEscaped());
    return QStringLiteral("<table:table table:name=\"%1\"><table:table-column table:number-columns-repeated=\"20\"/>"
                          "<table:table-row>%2</table:table-row></table:table>")
        .arg(name, cell);
}

// A workbook file of our own: the sheets 参数, 底稿归档参数 and slzz with the given marker.
QString writeFlatWorkbook(const QString& path, const QString& marker) {
    // Returns the path on success and an empty string when the file cannot be opened. The QFile
    // closes on return, so the content is on disk before the caller hands the path to the office.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The three sheets go in through one arg() call, which replaces all places in a single pass;
    // chained calls could take a percent sign and digit inside a sheet's text for a place of their
    // own.
    const QString xml =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
                       "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                       "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
                       "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" office:version=\"1.2\" "
                       "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">"
                       "<office:body><office:spreadsheet>%1%2%3</office:spreadsheet></office:body></office:document>")
            .arg(flatSheet(QStringLiteral("参数"), QStringLiteral("参数")),
                 flatSheet(QStringLiteral("底稿归档参数"), QString()), flatSheet(QStringLiteral("slzz"), marker));
    file.write(xml.toUtf8());
    return path;
}

// One test's sessions and program folder. The program folder is the build's when the
// workbook template lies there; otherwise a folder of its own with a small template made
// here through the office layer.
struct OfficeHarness {
    // The order of these members matters: the sessions are made from the backend, and env from the
    // sessions, messages and dialogs. Each is thus constructed after what it is built from and
    // destroyed before it.
    TestBackend backend;
    office::SpreadsheetSession excel{backend};
    office::WordSession word{backend};
    ScriptedMessages messages;
    app::WidgetDialogHost dialogs;
    QTemporaryDir folder;
    office::Environment env{excel, word, office::Settings{}, messages, dialogs, programFolder()};

    OfficeHarness() {
        dialogs.setEnvironment(&env);
        if (!QFile::exists(env.programFile(types::kWorkbookTemplate)))
            makeSmallTemplate();
    }
    ~OfficeHarness() {
        // Dialogs go first, while env still exists. No event loop runs between tests, so their
        // pending deletions are sent by hand. The documents are closed last, which leaves the
        // shared office without workbooks for the next test.
        dialogs.closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TestOffice::instance().closeAllDocuments();
    }

    void makeSmallTemplate() {
        // Redirects env to the temporary folder first, so that the store below and every later
        // programFile() lookup use the same place.
        env.programFolder = folder.path();
        office::Spreadsheet& app = spreadsheet();
        app.openWorkbook(writeFlatWorkbook(folder.filePath("模板.fods"), env.settings.projectMarkerText));
        // The flat file carries no protection, so it is set in the office, and before storing, so
        // that the stored template has it.
        app.protectSheet(types::sheets::parameters, env.settings.protectionPassword);
        app.storeActiveWorkbookAs(env.programFile(types::kWorkbookTemplate));
        TestOffice::instance().closeAllDocuments();
    }

    // The test office itself, not through the sessions under test.
    office::Spreadsheet& spreadsheet() {
        // Fetched on first use and then kept. It bypasses the harness's backend, so it works with
        // officeRunning false and leaves attachCalls alone.
        if (!m_office)
            m_office = TestOffice::instance().backend().attachSpreadsheet();
        return *m_office;
    }
    std::shared_ptr<office::Spreadsheet> m_office;

    void openForeignWorkbook() {
        // Has the same three sheets as the small template but another text in A1 of slzz, so a
        // refusal comes from the marker and not from a missing sheet.
        spreadsheet().openWorkbook(writeFlatWorkbook(folder.filePath("别的.fods"), QStringLiteral("别的工作簿")));
    }

    // Letters of the hidden columns among D to Q of 参数.
    QString hiddenParameterColumns() {
        // Letters are joined in column order, from 4 (D) to 17 (Q): with only E and G hidden the
        // result is "EG", and with none hidden it is empty.
        QString letters;
        for (int column = 4; column <= 17; ++column)
            if (spreadsheet().columnsHidden(types::sheets::parameters, office::columnLetters(column)))
                letters += office::columnLetters(column);
        return letters;
    }
    QString typeCell() { return office::toText(spreadsheet().cellValue(types::sheets::archiveParameters, "e1")); }

    // Checks the complete result of choosing a type. The argument must be an element of kTypeCases
    // itself, not a copy, because the loop below tells the chosen type from the others by address.
    void expectLaidOutFor(const TypeCase& type) {
        EXPECT_EQ(typeCell(), QString::fromUtf16(type.typeCell));
        EXPECT_EQ(hiddenParameterColumns(), QString::fromLatin1(type.hiddenColumns));
        for (const char* column : {"A", "B", "C", "R"})
            EXPECT_FALSE(spreadsheet().columnsHidden(types::sheets::parameters, column)) << column;
        EXPECT_TRUE(spreadsheet().isSheetProtected(types::sheets::parameters));
        // The comparison is the expected hidden state: false for the chosen type's own column,
        // true for that of every other type.
        for (const TypeCase& other : kTypeCases)
            EXPECT_EQ(spreadsheet().columnsHidden(types::sheets::parameters, other.ownColumn), &other != &type)
                << other.ownColumn;
        // Just this one type is expected to bring a message. The count covers everything shown
        // since the harness was made, so a stray message fails the check for the other types.
        const bool notice = QString::fromUtf16(type.listText) == u"分期补足后增资";
        EXPECT_EQ(messages.shown.size(), notice ? 1u : 0u);
    }
};

// Types the text instead of picking a list entry, so texts that are not in the list can be tried
// as well. click() runs directly connected handlers before it returns, so callers can check the
// outcome at once. The dialog must have both children, as the pointers are used unchecked.
void choose(QWidget* dialog, const QString& text) {
    dialog->findChild<QComboBox*>("Combo1")->setEditText(text);
    dialog->findChild<QPushButton*>("Command1")->click();
}

// Gives nullptr for an unknown key. The callers trigger the result directly, so they must pass a
// key that is on the toolbar.
QAction* toolbarAction(app::ToolWindow& window, const QString& key) {
    for (QAction* action : window.toolBar()->actions())
        if (action->objectName() == key)
            return action;
    return nullptr;
}

TEST(ShellOffice, EachTypeThroughForm4AndThroughForm8) {
    for (const TypeCase& type : kTypeCases) {
        SCOPED_TRACE(QString::fromUtf16(type.listText).toStdString());
        {
            // The block ends this harness, and with it its documents, before the next one starts
            // with the other dialog.
            OfficeHarness harness;
            harness.spreadsheet().openWorkbook(harness.env.programFile(types::kWorkbookTemplate));
            harness.dialogs.show(DialogId::VerificationType);
            QWidget* form4 = harness.dialogs.instance(DialogId::VerificationType);
            ASSERT_TRUE(form4);
            choose(form4, QString::fromUtf16(type.listText));
            EXPECT_FALSE(harness.dialogs.isOpen(DialogId::VerificationType));
            harness.expectLaidOutFor(type);
        }
        {
            OfficeHarness harness;
            app::StartupTypeDialog form8(harness.env);
            QSignalSpy mainWindow(&form8, &app::StartupTypeDialog::mainWindowRequested);
            // No workbook is opened here beforehand, unlike for the other dialog: start() has to
            // bring one itself and keep the office hidden until a type is chosen.
            form8.start();
            EXPECT_FALSE(harness.spreadsheet().isVisible());
            choose(&form8, QString::fromUtf16(type.listText));
            EXPECT_EQ(mainWindow.count(), 1);
            EXPECT_TRUE(harness.spreadsheet().isVisible());
            harness.expectLaidOutFor(type);
        }
    }
}

TEST(ShellOffice, TextsOfNoTypeChangeNoColumnAndProtectAgain) {
    // Near misses and nothing at all: the second text differs from the type 设立 by its trailing
    // blank alone, so it shows that the comparison does not trim.
    for (const char16_t* text : {u"分期（首次）", u"设立 ", u""}) {
        OfficeHarness harness;
        harness.spreadsheet().openWorkbook(harness.env.programFile(types::kWorkbookTemplate));
        // Compared with the state before and not with fixed values, since the template may be the
        // build's or the small one.
        const QString hiddenBefore = harness.hiddenParameterColumns();
        const QString cellBefore = harness.typeCell();
        harness.dialogs.show(DialogId::VerificationType);
        choose(harness.dialogs.instance(DialogId::VerificationType), QString::fromUtf16(text));
        EXPECT_EQ(harness.hiddenParameterColumns(), hiddenBefore);
        EXPECT_EQ(harness.typeCell(), cellBefore);
        EXPECT_TRUE(harness.spreadsheet().isSheetProtected(types::sheets::parameters));
        EXPECT_TRUE(harness.messages.shown.empty());
        EXPECT_FALSE(harness.dialogs.isOpen(DialogId::VerificationType));
    }
}

TEST(ShellOffice, AForeignWorkbookGetsTheMessageAfterTheDialogIsGone) {
    OfficeHarness harness;
    harness.openForeignWorkbook();
    harness.dialogs.show(DialogId::VerificationType);
    QWidget* form4 = harness.dialogs.instance(DialogId::VerificationType);
    bool visibleAtMessage = true;
    // The callback runs while choose() is still inside click(), so it records whether the dialog
    // is visible at the moment of the message.
    harness.messages.onAsk = [&](const ShownMessage&) { visibleAtMessage = form4->isVisible(); };
    choose(form4, QStringLiteral("增资"));
    ASSERT_EQ(harness.messages.shown.size(), 1u);
    EXPECT_EQ(harness.messages.shown[0].text, u"非标准验资项目表格！请打开或者新建标准验资项目表。");
    EXPECT_FALSE(visibleAtMessage);
    // The foreign file starts with an empty type cell, no hidden columns and no protection, so any
    // change made before the refusal would show here.
    EXPECT_EQ(harness.typeCell(), u"");
    EXPECT_EQ(harness.hiddenParameterColumns(), u"");
    EXPECT_FALSE(harness.spreadsheet().isSheetProtected(types::sheets::parameters));
}

TEST(ShellOffice, StartUpWithNoOfficeRunningStaysHiddenUntilConfirmed) {
    OfficeHarness harness;
    // Must be set before start(), so that the session's attach fails and it has to take the
    // starting path.
    harness.backend.officeRunning = false;
    const int workbooksBefore = harness.spreadsheet().workbookCount();
    app::StartupTypeDialog form8(harness.env);
    form8.start();
    EXPECT_FALSE(harness.excel.isEmpty());
    EXPECT_EQ(harness.spreadsheet().workbookCount(), workbooksBefore + 1);
    EXPECT_FALSE(harness.spreadsheet().isVisible());
    choose(&form8, QStringLiteral("设立"));
    EXPECT_TRUE(harness.spreadsheet().isVisible());
    EXPECT_EQ(harness.typeCell(), u"设立");
}

TEST(ShellOffice, LeavingTheStartUpDialogShowsTheHiddenOfficeAgain) {
    OfficeHarness harness;
    const int workbooksBefore = harness.spreadsheet().workbookCount();
    // On the heap, because WA_DeleteOnClose makes the dialog delete itself.
    auto* form8 = new app::StartupTypeDialog(harness.env);
    form8->setAttribute(Qt::WA_DeleteOnClose);
    QSignalSpy abandoned(form8, &app::StartupTypeDialog::abandoned);
    form8->start();
    EXPECT_FALSE(harness.spreadsheet().isVisible());
    form8->close();
    EXPECT_EQ(abandoned.count(), 1);
    EXPECT_TRUE(harness.spreadsheet().isVisible());
    EXPECT_EQ(harness.spreadsheet().workbookCount(), workbooksBefore + 1); // nothing was closed
    // close() merely schedules the deletion, and no event loop runs here to carry it out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST(ShellOffice, ExitLeavesTheOfficeAndAnUnsavedWorkbookAsTheyAre) {
    enum class Path { Menu, CloseBox };
    for (Path path : {Path::Menu, Path::CloseBox}) {
        OfficeHarness harness;
        harness.spreadsheet().openWorkbook(harness.env.programFile(types::kWorkbookTemplate));
        // The edit makes the workbook unsaved, which is the state that leaving must neither save
        // nor discard.
        harness.spreadsheet().setCellValue(QStringLiteral("slzz"), QStringLiteral("B2"),
                                           QStringLiteral("未保存的输入"));
        harness.spreadsheet().setVisible(true);
        const int workbooks = harness.spreadsheet().workbookCount();
        app::ToolWindow window(harness.env, &harness.dialogs);
        window.show();
        QSignalSpy exited(&window, &app::ToolWindow::exitConfirmed);
        auto requestExit = [&] {
            if (path == Path::Menu)
                window.popupMenu()->findChild<QAction*>("dc(14)")->trigger();
            else
                window.close();
        };

        // Refusing first shows that No keeps the window open; the same window is then asked again
        // with Yes. One question per request gives the two messages expected below.
        harness.messages.answers = {MessageAnswer::No};
        requestExit();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(exited.count(), 0);

        harness.messages.answers = {MessageAnswer::Yes};
        requestExit();
        EXPECT_EQ(exited.count(), 1);
        // The session has let go of the office, while the harness's own reference still reaches it
        // for the checks that follow.
        EXPECT_TRUE(harness.excel.isEmpty());
        ASSERT_EQ(harness.messages.shown.size(), 2u);
        // The office still runs with the workbook open, unsaved, and the input in it.
        office::Spreadsheet& office = harness.spreadsheet();
        EXPECT_EQ(office.workbookCount(), workbooks);
        EXPECT_TRUE(office.isVisible());
        EXPECT_EQ(office::toText(office.cellValue(QStringLiteral("slzz"), QStringLiteral("B2"))), u"未保存的输入");
    }
}

TEST(ShellOffice, TheFourthReportItemRunsTheReductionReport) {
    OfficeHarness harness;
    if (!QFile::exists(programFolder() + QStringLiteral("/减资.dot")))
        GTEST_SKIP() << "the document templates are not built";
    harness.spreadsheet().openWorkbook(harness.env.programFile(types::kWorkbookTemplate));
    harness.dialogs.show(DialogId::VerificationType);
    choose(harness.dialogs.instance(DialogId::VerificationType), QStringLiteral("减资"));
    app::ToolWindow window(harness.env, &harness.dialogs);
    window.popupMenu()->findChild<QAction*>("slbg(3)")->trigger();
    // Each message becomes a failure with its own text, so the log tells why the report stopped.
    for (const ShownMessage& message : harness.messages.shown)
        ADD_FAILURE() << message.text.toStdString();
    ASSERT_FALSE(harness.word.isEmpty());
    EXPECT_TRUE(harness.word.app().hasDocument());
}

TEST(ShellOffice, AToolbarKeyWithoutACommandStillAttaches) {
    OfficeHarness harness;
    harness.spreadsheet().openWorkbook(harness.env.programFile(types::kWorkbookTemplate));
    app::ToolWindow window(harness.env, &harness.dialogs);
    // Taken after the window is built, so attaches made during its construction do not count. The
    // two triggers below must then add exactly one each.
    const int attaches = harness.backend.attachCalls;
    const int workbooks = harness.spreadsheet().workbookCount();
    toolbarAction(window, QStringLiteral("tz"))->trigger();
    toolbarAction(window, QStringLiteral("xzm"))->trigger();
    EXPECT_EQ(harness.backend.attachCalls, attaches + 2);
    EXPECT_FALSE(harness.excel.isEmpty());
    EXPECT_EQ(harness.spreadsheet().workbookCount(), workbooks);
    EXPECT_TRUE(harness.messages.shown.empty());
}

TEST(ShellOffice, NewProjectFromTheToolbarOpensTheTemplateAsANewWorkbook) {
    OfficeHarness harness;
    app::ToolWindow window(harness.env, &harness.dialogs);
    const int workbooks = harness.spreadsheet().workbookCount();
    toolbarAction(window, QStringLiteral("xj"))->trigger();
    // The second trigger shows that each use opens another workbook instead of returning to the
    // first.
    toolbarAction(window, QStringLiteral("xj"))->trigger();
    EXPECT_EQ(harness.spreadsheet().workbookCount(), workbooks + 2);
    EXPECT_TRUE(harness.spreadsheet().isVisible());
    EXPECT_TRUE(harness.excel.checkProjectWorkbook(harness.env.settings));
}

// A report over 50 shareholders writes hundreds of cells and switches protection many times: all
// of it is one undo step named after the report, right after the user's own last edit, and one
// undo takes the whole report back and leaves that edit.
TEST(ShellOffice, AReportIsOneUndoStepNamedAfterIt) {
    OfficeHarness harness;
    const QString sample = QStringLiteral(QUVENA_EXAMPLES_FOLDER "/设立示例50名股东.xls");
    if (!QFile::exists(sample) || !QFile::exists(programFolder() + QStringLiteral("/设立.dot")))
        GTEST_SKIP() << "the samples and document templates are not built";
    office::Spreadsheet& office = harness.spreadsheet();
    office.openWorkbookCopy(sample);
    // D9 of sheet J serves as the probe: its formula must differ after the report and be back to
    // this value after the undo.
    const QString before = office.cellFormulaR1C1(QStringLiteral("J"), QStringLiteral("D9"));
    office.unprotectSheet(QStringLiteral("slzz"), harness.env.settings.protectionPassword);
    office.setCellValue(QStringLiteral("slzz"), QStringLiteral("B2"), QStringLiteral("用户的输入"));
    // Taken after unprotecting and typing, so whatever steps these two left belong to the user's
    // part. The report must add exactly one to this list, at its front, and the undo must restore
    // the list as a whole.
    const QStringList userSteps = office.undoTitles();
    ASSERT_FALSE(userSteps.isEmpty());

    app::ToolWindow window(harness.env, &harness.dialogs);
    window.popupMenu()->findChild<QAction*>("slbg(0)")->trigger();
    ASSERT_FALSE(harness.word.isEmpty());
    ASSERT_TRUE(harness.word.app().hasDocument());
    office.selectSheet(QStringLiteral("参数")); // back to the workbook: the report is in front
    const QStringList steps = office.undoTitles();
    ASSERT_EQ(steps.size(), userSteps.size() + 1) << steps.join(u'|').toStdString();
    EXPECT_EQ(steps.front(), QStringLiteral("设立报告"));
    EXPECT_NE(office.cellFormulaR1C1(QStringLiteral("J"), QStringLiteral("D9")), before);

    office.undo();
    EXPECT_EQ(office.undoTitles(), userSteps);
    EXPECT_EQ(office.cellFormulaR1C1(QStringLiteral("J"), QStringLiteral("D9")), before);
    EXPECT_EQ(office::toText(office.cellValue(QStringLiteral("slzz"), QStringLiteral("B2"))), u"用户的输入");
}

} // namespace
