/*
 * Tests the print list, which moves sheet names between an available and a chosen list and then
 * previews or prints the chosen ones. The moves and button states need no office, so those tests
 * fill the list with setAvailable; the others load it from the ticked rows of 参数 or name sheets
 * that do not exist. Preview and print take two callbacks that hide the dialog and show it again,
 * and the tests record when these run relative to the office's work and the messages. The last
 * test covers the command that opens the dialog.
 */
#include "tools/PrintList.h"
#include "tools/WorkbookTools.h"

#include "ToolsFixture.h"

#include <gtest/gtest.h>

using namespace quvena;
using namespace quvena::testing;
using office::DialogId;
using tools::PrintList;
using tools::PrintListButtons;

namespace {

// Index rows 3 to 9, of which 3, 5 and 9 are ticked.
std::vector<IndexRow> indexWithThreeTicks() {
    // Rows 6 and 8 have neither a name nor a tick. They lie before the tick in row 9, so a loader
    // that stopped at the first gap would lose 表九.
    return {{"表三", true}, {"表四", false}, {"表五", true}, {"", false}, {"表七", false}, {"", false}, {"表九", true}};
}

TEST(PrintListLoad, OffersTheTickedRowsInIndexOrderWithTheFirstSelected) {
    ToolsFixture f;
    f.addProjectWorkbook(indexWithThreeTicks());
    PrintList list;
    list.load(f.env);
    EXPECT_EQ(list.available(), (QStringList{"表三", "表五", "表九"}));
    EXPECT_TRUE(list.chosen().isEmpty());
    EXPECT_EQ(list.availableSelection(), 0);
}

// Row 31 is the last one read: 表卅一 is offered and 表卅二 in row 32 is not, though both are ticked.
// The tick in C20 has no name and must not produce an empty entry.
TEST(PrintListLoad, ScansToRowThirtyOneAndSkipsTicksWithoutAName) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook({{"表三", true}});
    book.sheet("参数").putText("B31", "表卅一");
    book.sheet("参数").putText("C31", "√");
    book.sheet("参数").putText("B32", "表卅二");
    book.sheet("参数").putText("C32", "√");
    book.sheet("参数").putText("C20", "√"); // no name beside it
    PrintList list;
    list.load(f.env);
    EXPECT_EQ(list.available(), (QStringList{"表三", "表卅一"}));
}

TEST(PrintListLoad, NoTickedRowLeavesBothListsEmptyAndNothingSelected) {
    ToolsFixture f;
    f.addProjectWorkbook({{"表三", false}});
    PrintList list;
    list.load(f.env);
    EXPECT_TRUE(list.available().isEmpty());
    EXPECT_EQ(list.availableSelection(), PrintList::kNoSelection);
    EXPECT_EQ(list.buttons(), PrintListButtons{});
}

// Traces one list through every move. Entries are appended in the order they arrive, so the chosen
// list, and with it the print order, is the user's and not that of the index.
TEST(PrintListMoves, FollowTheOrderOfArrival) {
    PrintList list;
    list.setAvailable({"表三", "表五", "表九"});

    list.selectAvailable(2);
    list.moveRight(); // 表九
    // A move clears the selection. The next moveRight therefore takes the first entry, not the one
    // that slid into the old position.
    EXPECT_EQ(list.availableSelection(), PrintList::kNoSelection);
    list.moveRight(); // no selection: the first, 表三
    EXPECT_EQ(list.chosen(), (QStringList{"表九", "表三"}));
    EXPECT_EQ(list.available(), (QStringList{"表五"}));

    list.selectChosen(0);
    list.moveLeft(); // 表九 goes to the end, not back to its place
    EXPECT_EQ(list.available(), (QStringList{"表五", "表九"}));
    EXPECT_EQ(list.chosen(), (QStringList{"表三"}));

    list.moveAllRight();
    EXPECT_EQ(list.chosen(), (QStringList{"表三", "表五", "表九"}));
    EXPECT_TRUE(list.available().isEmpty());
    // Moving from an empty list has to be harmless: nothing is added and the three entries stay.
    list.moveRight(); // nothing left to move
    EXPECT_EQ(list.chosen().size(), 3);

    list.moveAllLeft();
    EXPECT_EQ(list.available(), (QStringList{"表三", "表五", "表九"}));
    EXPECT_TRUE(list.chosen().isEmpty());
}

// The first two flags follow the available list and the last three the chosen one. With both names
// available only the first two are on, with one name on each side all five are, and with both
// chosen only the last three.
TEST(PrintListButtonsTest, FollowWhichListsHaveEntries) {
    PrintList list;
    list.setAvailable({"表三", "表五"});
    EXPECT_EQ(list.buttons(), (PrintListButtons{true, true, false, false, false}));
    list.moveRight();
    EXPECT_EQ(list.buttons(), (PrintListButtons{true, true, true, true, true}));
    list.moveAllRight();
    EXPECT_EQ(list.buttons(), (PrintListButtons{false, false, true, true, true}));
}

TEST(PrintListPreview, PreviewsEachChosenSheetWithTheDialogHiddenThenSelectsTheIndex) {
    ToolsFixture f;
    f.addProjectWorkbook(indexWithThreeTicks());
    PrintList list;
    list.load(f.env);
    // Choosing 表九 first and then 表三 gives an order that differs from the index, so the preview
    // order below can only come from the chosen list.
    list.selectAvailable(2);
    list.moveRight();
    list.moveRight();
    FakeSpreadsheet& office = f.office();
    QStringList steps;
    // The show callback writes down the sheets previewed up to that moment. The text "show after
    // 表九,表三" thus proves that the dialog stayed hidden until the last preview was over.
    const bool ran = list.preview(
        f.env, [&] { steps << "hide"; },
        [&] { steps << QStringLiteral("show after %1").arg(office.previewed.join(',')); });
    EXPECT_TRUE(ran);
    EXPECT_EQ(office.previewed, (QStringList{"表九", "表三"}));
    EXPECT_EQ(steps, (QStringList{"hide", "show after 表九,表三"}));
    EXPECT_EQ(office.activeSheetName(), "参数");
    EXPECT_EQ(list.chosen(), (QStringList{"表九", "表三"}));
}

TEST(PrintListPreview, SkipsWhatCannotBePreviewedAndAnEmptyListOnlyHidesAndShows) {
    ToolsFixture f;
    FakeWorkbook& book = f.addProjectWorkbook(indexWithThreeTicks());
    PrintList list;
    list.setAvailable({"表三", "不存在", "表九"});
    // Starts on slzz, so that ending on 参数 is the work of preview even when no sheet was chosen.
    book.activeSheet = 1;
    QStringList steps;
    list.preview(
        f.env, [&] { steps << "hide"; }, [&] { steps << "show"; });
    EXPECT_EQ(steps, (QStringList{"hide", "show"}));
    EXPECT_TRUE(f.office().previewed.isEmpty());
    EXPECT_EQ(f.office().activeSheetName(), "参数");

    // Now all three names are chosen. The missing sheet in the middle is passed over and 表九 after
    // it is still previewed.
    list.moveAllRight();
    steps.clear();
    list.preview(
        f.env, [&] { steps << "hide"; }, [&] { steps << "show"; });
    EXPECT_EQ(f.office().previewed, (QStringList{"表三", "表九"}));
    EXPECT_EQ(steps, (QStringList{"hide", "show"}));
}

// The missing sheet stands between two real ones, so the test also shows that a failed job does
// not end the run. A run that printed something returns true and leaves the dialog closed.
TEST(PrintListPrint, SelectsAndPrintsEachChosenSheetOnceInOrder) {
    ToolsFixture f;
    f.addProjectWorkbook(indexWithThreeTicks());
    PrintList list;
    list.setAvailable({"表九", "不存在", "表三"});
    list.moveAllRight();
    f.office().calls.clear();
    bool hidden = false;
    bool shownAgain = false;
    EXPECT_TRUE(list.print(
        f.env,
        [&] {
            hidden = true;
            // Checked inside the callback, because only there can it be seen that the dialog goes
            // away before the first sheet is printed.
            EXPECT_TRUE(f.office().printed.isEmpty());
        },
        [&] { shownAgain = true; }));
    EXPECT_TRUE(hidden);
    EXPECT_FALSE(shownAgain);
    EXPECT_TRUE(f.messages.texts.isEmpty()); // a sheet that is gone is skipped without a word
    EXPECT_EQ(f.office().printed, (QStringList{"表九", "表三"}));
    QStringList printing;
    for (const QString& call : f.office().calls)
        if (call.startsWith("selectSheet") || call.startsWith("printOut"))
            printing << call;
    // The missing sheet gets its select and print calls like the others. It is skipped because
    // these have no effect, not because its name was looked up beforehand.
    EXPECT_EQ(printing, (QStringList{"selectSheet 表九", "printOut 表九", "selectSheet 不存在", "printOut 不存在",
                                     "selectSheet 表三", "printOut 表三"}));
}

// Without a printer the office takes each job and reports it unprinted: the user is told which
// sheets were not printed, once, and when none was the dialog comes back with its lists.
TEST(PrintListPrint, SheetsTheOfficeCouldNotPrintAreNamedToTheUser) {
    // The flag over is the expected result of print: false when no sheet was printed, true when at
    // least one was. The text named holds the unprinted sheets as the message lists them, joined
    // by 、.
    struct Case {
        const char* name;
        std::function<bool(const QString&)> printerFails; // by sheet
        bool over;
        QString named;
    };
    const Case cases[] = {
        {"no printer", [](const QString&) { return true; }, false, "表九、表三"},
        {"one sheet refused", [](const QString& sheet) { return sheet == "表三"; }, true, "表三"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToolsFixture f;
        f.addProjectWorkbook(indexWithThreeTicks());
        PrintList list;
        list.setAvailable({"表九", "不存在", "表三"});
        list.moveAllRight();
        // The hook is used for its side effect. It sets printerMissing to match the operation and
        // sheet at hand, then returns false so that the call itself does not fail. This lets 表九
        // print and 表三 not within one run.
        f.office().failWhen = [&](const QString& operation, const QString& sheet) {
            f.office().printerMissing = operation == "printOut" && c.printerFails(sheet);
            return false;
        };
        QStringList steps;
        // Puts the message into the same record as the callbacks, so its place between hide and
        // show can be checked.
        f.messages.onAsk = [&](const ShownMessage&) { steps << "message"; };
        EXPECT_EQ(list.print(
                      f.env, [&] { steps << "hide"; }, [&] { steps << "show"; }),
                  c.over);
        EXPECT_EQ(steps, c.over ? (QStringList{"hide", "message"}) : (QStringList{"hide", "message", "show"}));
        ASSERT_EQ(f.messages.texts.size(), 1);
        const QString& text = f.messages.texts.front();
        EXPECT_TRUE(text.contains("没有可用的打印机")) << text.toStdString();
        EXPECT_TRUE(text.contains(c.named)) << text.toStdString();
        // A sheet that is gone is not a printer problem. It stays out of the message even in the
        // first case, where the printer fails for every name.
        EXPECT_FALSE(text.contains("不存在")) << text.toStdString();
        EXPECT_EQ(f.messages.titles.front(), "提示");
        // The chosen list survives the run, missing name included, so the user can try again
        // without choosing anew.
        EXPECT_EQ(list.chosen(), (QStringList{"表九", "不存在", "表三"}));
    }
}

// The list is filled while the project workbook is active, so it is the foreign workbook and not
// an empty list that stops both calls. They return false before the dialog is hidden.
TEST(PrintListPrint, PreviewAndPrintDoNothingOnAForeignWorkbook) {
    ToolsFixture f;
    f.addProjectWorkbook(indexWithThreeTicks());
    PrintList list;
    list.load(f.env);
    list.moveAllRight();
    f.addForeignWorkbook();
    bool hidden = false;
    EXPECT_FALSE(list.print(
        f.env, [&] { hidden = true; }, [&] { hidden = true; }));
    EXPECT_FALSE(list.preview(
        f.env, [&] { hidden = true; }, [] {}));
    EXPECT_FALSE(hidden);
    EXPECT_TRUE(f.office().printed.isEmpty());
    EXPECT_TRUE(f.office().previewed.isEmpty());
}

TEST(ShowPrintList, ChecksTheCurrentReferenceWithoutAttaching) {
    ToolsFixture f;
    f.addProjectWorkbook(indexWithThreeTicks());
    ASSERT_TRUE(f.excel.attach());
    // Another office now answers the attach step; the command keeps to the reference it has.
    auto first = f.backend.running;
    // The new office has no workbook. A command that attached again would find no project there
    // and open no dialog, so the dialog below proves that the held reference was used.
    f.backend.running = std::make_shared<FakeSpreadsheet>();
    tools::ShowPrintList(f.env);
    EXPECT_EQ(f.dialogs.shown, QList<DialogId>{DialogId::PrintList});
    EXPECT_EQ(f.excel.shared(), first);

    // The first office is put back so that the foreign workbook is added to the one the session
    // holds.
    f.backend.running = first;
    f.addForeignWorkbook();
    f.dialogs.shown.clear();
    tools::ShowPrintList(f.env);
    EXPECT_TRUE(f.dialogs.shown.isEmpty());
}

} // namespace
