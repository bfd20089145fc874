#pragma once

#include <QString>

#include <span>
#include <vector>

// The tool window's toolbar and popup menu as one table: every button and menu item with its
// stable name, its text and the command it runs. The window builds itself from this table and
// dispatches through it; tests and the binding refer to the same names and command ids.
namespace quvena::reports {
struct ReportDescription;
}
namespace quvena::formulas {
struct FormulaWriterDescription;
}

namespace quvena::app {

// What a button or menu item runs. The ids are stable; CommandBinding maps them to procedures.
enum class CommandId {
    None,
    NewProject,
    OpenProjectFile,
    ShowDocumentList,
    ShowVerificationType,
    ShowSheetSelection,
    ShowColumnWidth,
    QuickJump,
    OpenMainMenu, // the window's own: opens the popup menu
    Help,         // the window's own: opens the help manual
    ShowAbout,
    ExitProgram, // the window's own: the confirmed exit
    RunReport,   // the report of the menu item's report row
    ProtectSheetWizard,
    ProtectWorkbookWizard,
    ShowPrintList,
    WriteFormulas,      // the formula writer the menu item names
    CheckData,          // 检查数据: the data check of the active workbook
    TakeReportNumber,   // 取号: the next report number into 参数
    RecordReport,       // 登记: the report made last, saved by the user, into the register
    ShowReportRegister, // 报告登记簿: the register's documents in a table
    MakePack,           // 生成全套资料: every document of the engagement into a folder
};

// A command id, with the report row or formula writer that RunReport and WriteFormulas run.
struct Command {
    CommandId id = CommandId::None;
    const reports::ReportDescription* report = nullptr;
    const formulas::FormulaWriterDescription* formulaWriter = nullptr;

    Command() = default;
    Command(CommandId command) : id(command) {}
    bool operator==(const Command&) const = default;
};

struct ToolbarButton {
    QString key;                        // the button's key; empty for the unnamed eleventh button
    QString tooltip;                    // tooltip text, exactly
    QString imageKey;                   // image of the icon list; empty for none
    CommandId command;                  // None: a click only attaches
    bool showsSpreadsheetAfter = false; // xj, dk: the office is made visible after the command
};

enum class MenuEntryKind { Submenu, Item, Separator };

struct MenuEntry {
    MenuEntryKind kind;
    QString name;   // menu control name ("slbg")
    int index = -1; // control-array index, -1 for a control that is no array element
    QString caption;
    QString parent; // name of the submenu it belongs to, empty for the top level of AADD
    Command command{};
    bool hidden = false;
    bool disabled = false;
    // The letter or digit that picks the entry from the keyboard while its menu is open, shown
    // after the caption ("项目(&F)"); a shown entry given none gets the first free one of its menu.
    QChar mnemonic{};
};

// The toolbar tbToolBar: fifteen buttons in this order.
std::span<const ToolbarButton> toolbarButtons();
// The popup menu AADD, in order; a submenu's entries follow it. The "刷新" items are the report
// rows of the report catalogue.
std::span<const MenuEntry> menuEntries();

// The command a toolbar key runs: that of the button whose key equals the key exactly
// (case-sensitive); None for every other key.
CommandId toolbarCommand(const QString& key);
// The command of a menu item, looked up by name and array index; None when there is none.
// "help" runs its command whatever the index.
Command menuCommand(const QString& name, int index);

// The text a command goes by: its menu caption (without trailing blanks), else its toolbar
// tooltip; empty for None. Names the command's undo step.
QString commandCaption(const Command& command);

// A text of the table as the window shows it: translated, where a translation is installed.
QString shownText(const QString& tableText);
// Gives each shown entry without a mnemonic of its own the first one free in its menu, digits
// first, so that every entry, also one a new row adds, can be picked from the keyboard.
void giveEveryEntryAMnemonic(std::vector<MenuEntry>& table);

// The text a menu shows for the entry (translated): its caption with its mnemonic after the word, the blanks
// or dots that follow it kept after the mnemonic ("帮助(&H)            ", "关于(&A)......").
QString menuText(const MenuEntry& entry);

// The stable object name of a toolbar button ("xj"; "button11" for the unnamed one) and of a
// menu entry ("slbg(3)", "cssx").
QString toolbarObjectName(const ToolbarButton& button, int position);
QString menuObjectName(const MenuEntry& entry);

inline const QString kMenuName = QStringLiteral("AADD");
inline const QString kMenuCaption = QStringLiteral("BIAN");

} // namespace quvena::app
