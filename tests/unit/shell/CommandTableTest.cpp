/*
 * Checks the tables that turn a toolbar key, or a menu name with its index, into a command, and
 * the binding that turns a command into something callable. Commands without a procedure give an
 * empty callable. Most expectations are literals written out here, so a changed table row needs
 * the same change in the matching test. The tests look commands up but run none of their
 * procedures. The last test walks both tables and collects every object name in one set, so menu
 * and toolbar are checked against each other.
 */
#include "app/CommandTable.h"
#include "app/CommandBinding.h"
#include "app/ShellCommands.h"
#include "formulas/FormulaCatalogue.h"
#include "register/RegisterCommands.h"
#include "reports/ReportCatalogue.h"
#include "reports/ReportDescription.h"
#include "tools/ProjectFiles.h"
#include "tools/WorkbookTools.h"
#include "types/VerificationTypeCommands.h"

#include <gtest/gtest.h>

#include <QSet>

using namespace quvena;
using namespace quvena::app;

namespace {

TEST(Toolbar, HasItsFifteenButtonsInOrder) {
    struct Expected {
        const char* key;
        const char16_t* tooltip;
        const char* image;
    };
    const std::vector<Expected> expected{
        {"xj", u"新建", "New"},
        {"dk", u"打开", "Open"},
        {"xzm", u"复制", "Copy"},
        {"yzlx", u"选择验资类型", "kstz1"},
        {"zjys", u"选择验资表", "mxb"},
        {"scys", u"预留按钮 暂无效！", "sc"},
        {"zjxj1", u"增加小计", "tjys"},
        {"Cut", u"预留按钮 暂无效！", "scxj"},
        {"sdlk", u"调整列宽", "sdlk"},
        {"tcxh", u"自动序号", "tcxh"},
        {"", u"", ""},
        {"zhuyaogongneng", u"主菜单(单击打开)", "han"},
        {"tz", u"快速跳转", "kuaisutiaozhuan"},
        {"bangzhu", u"帮助", "bangzhu"},
        {"kstz", u"快速跳转", "xxzz"},
    };
    const auto buttons = toolbarButtons();
    // This is an assertion because the loop below indexes buttons up to expected.size(); with a
    // shorter table it would read past the end.
    ASSERT_EQ(buttons.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(buttons[i].key, QLatin1String(expected[i].key)) << i;
        EXPECT_EQ(buttons[i].tooltip, QString::fromUtf16(expected[i].tooltip)) << i;
        EXPECT_EQ(buttons[i].imageKey, QLatin1String(expected[i].image)) << i;
    }
}

// The first fifteen cases are the keys of the whole toolbar: eight with a command and seven with
// None, among them the empty key. The last three fix exact matching: "XJ", "xj " and "Kstz" all
// give None, so a lookup that folds case or trims blanks fails here.
TEST(Toolbar, KeysDispatchExactlyAndOnlyTheEightWithACommand) {
    const std::vector<std::pair<QString, CommandId>> cases{
        {"xj", CommandId::NewProject},
        {"dk", CommandId::OpenProjectFile},
        {"yzlx", CommandId::ShowVerificationType},
        {"zjys", CommandId::ShowSheetSelection},
        {"sdlk", CommandId::ShowColumnWidth},
        {"bangzhu", CommandId::Help},
        {"kstz", CommandId::QuickJump},
        {"zhuyaogongneng", CommandId::OpenMainMenu},
        {"tz", CommandId::None}, // same tooltip as kstz, no command
        {"xzm", CommandId::None},
        {"scys", CommandId::None},
        {"zjxj1", CommandId::None},
        {"Cut", CommandId::None},
        {"tcxh", CommandId::None},
        {"", CommandId::None},
        {"XJ", CommandId::None},
        {"xj ", CommandId::None},
        {"Kstz", CommandId::None},
    };
    for (const auto& [key, command] : cases)
        EXPECT_EQ(toolbarCommand(key), command) << key.toStdString();
    const auto buttons = toolbarButtons();
    // Positions 0 and 1 are the "xj" and "dk" buttons in the order the first test fixes. Moving
    // either one breaks this check as well.
    EXPECT_TRUE(buttons[0].showsSpreadsheetAfter && buttons[1].showsSpreadsheetAfter);
    for (size_t i = 2; i < buttons.size(); ++i)
        EXPECT_FALSE(buttons[i].showsSpreadsheetAfter) << i;
}

using Procedure = void (*)(office::Environment&);

// The plain procedure a command is bound to; nullptr for none or for a bound closure.
Procedure boundProcedure(const Command& command) {
    const CommandProcedure procedure = commandProcedure(command);
    // target() yields a pointer only if the stored callable has exactly this function pointer
    // type, so a lambda that forwards to the same function would not match. The pointer leads into
    // the local copy above, which is why the function is read out before returning.
    const Procedure* target = procedure.template target<Procedure>();
    return target ? *target : nullptr;
}

// The expected procedures are real addresses, so an item that resolves to no command, or to a
// closure, gives nullptr and fails as surely as one bound to the wrong function.
TEST(MenuBinding, EveryItemReachesItsProcedure) {
    const std::vector<std::tuple<const char16_t*, int, Procedure>> cases{
        {u"新建项目", 0, &tools::NewProject},       {u"新建项目", 1, &tools::OpenProjectFile},
        {u"新建项目", 2, &tools::ShowDocumentList}, {u"新建项目", 4, &tools::ShowSheetSelection},
        {u"gzb", 1, &tools::ProtectSheetWizard},    {u"gzb", 2, &tools::ProtectWorkbookWizard},
        {u"dy", 1, &tools::ShowPrintList},          {u"新建项目", 7, &registry::TakeReportNumber},
        {u"新建项目", 8, &app::RecordReport},       {u"新建项目", 9, &app::ShowReportRegister},
    };
    for (const auto& [name, index, procedure] : cases)
        EXPECT_EQ(boundProcedure(menuCommand(QString::fromUtf16(name), index)), procedure)
            << QString::fromUtf16(name).toStdString() << index;
}

// Report commands cannot be compared by function address, so each is checked in three parts: the
// command id, the catalogue row found by alias, and a callable that is not empty. The index picks
// the row, for example slbg 2 is "instalment-first" but 4 is "instalment-increase".
TEST(MenuBinding, EveryReportItemRunsItsReportRow) {
    const std::vector<std::tuple<const char16_t*, int, const char*>> cases{
        {u"slbg", 0, "establishment"},       {u"slbg", 1, "increase"},
        {u"slbg", 2, "instalment-first"},    {u"slbg", 3, "reduction"},
        {u"slbg", 4, "instalment-increase"}, {u"slbg", 5, "instalment-later"},
        {u"slbg", 6, "reserve-increase"},    {u"yds", 1, "engagement-letter"},
    };
    for (const auto& [name, index, alias] : cases) {
        const Command command = menuCommand(QString::fromUtf16(name), index);
        EXPECT_EQ(command.id, CommandId::RunReport) << alias;
        EXPECT_EQ(command.report, reports::findReport(QString::fromLatin1(alias))) << alias;
        EXPECT_TRUE(bool(commandProcedure(command))) << alias;
    }
    const Command formulas = menuCommand("gs", 1);
    EXPECT_EQ(formulas.id, CommandId::WriteFormulas);
    // Compares addresses: the command has to refer to the very writer the formula catalogue
    // returns for this type, and an equal copy would fail.
    EXPECT_EQ(formulas.formulaWriter, &formulas::formulaWriter(types::VerificationTypeId::ReserveIncrease));
    EXPECT_TRUE(bool(commandProcedure(formulas)));
}

// Each string is object name, blank, caption. The separator has an empty caption, so its "yu" ends
// in a blank. The list comparison also fixes the order of the entries.
TEST(MenuTable, TheRefreshMenuListsTheReportRowsWithTheSeparatorBeforeTheLetter) {
    QStringList names;
    for (const MenuEntry& entry : menuEntries())
        if (entry.parent == u"cssx")
            names << menuObjectName(entry) + u' ' + entry.caption;
    EXPECT_EQ(names, (QStringList{"slbg(0) 设立报告", "slbg(1) 增资报告", "slbg(2) 分期报告", "slbg(3) 减资报告",
                                  "slbg(4) 分期与增资", "slbg(5) 分期非首次", "slbg(6) 资本公积增资", "yu ",
                                  "yds(1) 业务约定书"}));
}

TEST(MenuBinding, TheWindowsOwnItemsAndTheEmptyOnes) {
    EXPECT_EQ(menuCommand("help", 0), CommandId::Help);
    EXPECT_EQ(menuCommand("help", 7), CommandId::Help); // help does not look at the index
    // Unlike help, these names answer to a particular index: gy gives the about box at 13 and None
    // at 0.
    EXPECT_EQ(menuCommand("gy", 13), CommandId::ShowAbout);
    EXPECT_EQ(menuCommand("dc", 14), CommandId::ExitProgram);
    EXPECT_EQ(menuCommand("gncd", 1), CommandId::None);
    // The report rows of slbg end at 6, so 7 is the first index past them and gives None instead
    // of a neighbouring row.
    EXPECT_EQ(menuCommand("slbg", 7), CommandId::None);
    EXPECT_EQ(menuCommand("gy", 0), CommandId::None);
    EXPECT_EQ(boundProcedure(CommandId::ShowVerificationType), &types::ShowVerificationTypeDialog);
    EXPECT_EQ(boundProcedure(CommandId::QuickJump), &tools::QuickJump);
    EXPECT_EQ(boundProcedure(CommandId::ShowColumnWidth), &tools::ShowColumnWidth);
    // These commands have no procedure, so a caller has to handle them itself or test the result
    // before calling it.
    for (CommandId own : {CommandId::None, CommandId::OpenMainMenu, CommandId::Help, CommandId::ExitProgram})
        EXPECT_FALSE(bool(commandProcedure(own)));
}

TEST(MenuTable, EveryCommandOfTheTablesIsBoundAndEveryNameIsUnique) {
    QSet<QString> names;
    for (const MenuEntry& entry : menuEntries()) {
        EXPECT_FALSE(names.contains(menuObjectName(entry))) << menuObjectName(entry).toStdString();
        names.insert(menuObjectName(entry));
        // None, Help and ExitProgram are left out because their procedure is empty, as the test
        // above fixes. OpenMainMenu is not left out here, so a menu entry that carried it would
        // fail.
        if (entry.command != CommandId::None && entry.command != CommandId::Help &&
            entry.command != CommandId::ExitProgram) {
            EXPECT_TRUE(bool(commandProcedure(entry.command))) << menuObjectName(entry).toStdString();
        }
    }
    // Positions count from 1 and advance for every button, including those without a command,
    // because the position can become part of the object name.
    int position = 1;
    for (const ToolbarButton& button : toolbarButtons()) {
        const QString name = toolbarObjectName(button, position++);
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
        if (button.command != CommandId::None && button.command != CommandId::Help &&
            button.command != CommandId::OpenMainMenu) {
            EXPECT_TRUE(bool(commandProcedure(button.command))) << name.toStdString();
        }
    }
    // The eleventh button has an empty key, so its name comes from its position. Inserting or
    // removing a button before it changes this name.
    EXPECT_TRUE(names.contains("button11"));
}

} // namespace
