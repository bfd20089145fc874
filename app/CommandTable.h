#pragma once

#include <QString>

#include <span>

// The tool window's toolbar and popup menu as one table: every button and menu item with its
// stable name, its text and the command it runs. The window builds itself from this table and
// dispatches through it; tests and the binding refer to the same names and command ids.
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
    RefreshEstablishmentReport,
    RefreshIncreaseReport,
    RefreshInstalmentFirstReport,
    RefreshReductionReport,
    RefreshInstalmentIncreaseReport,
    RefreshInstalmentLaterReport,
    RefreshReserveIncreaseReport,
    RefreshEngagementLetter,
    ProtectSheetWizard,
    ProtectWorkbookWizard,
    ShowPrintList,
    WriteReserveIncreaseFormulas,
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
    CommandId command = CommandId::None;
    bool hidden = false;
    bool disabled = false;
};

// The toolbar tbToolBar: fifteen buttons in this order.
std::span<const ToolbarButton> toolbarButtons();
// The popup menu AADD, in order; a submenu's entries follow it.
std::span<const MenuEntry> menuEntries();

// The keys a toolbar click compares with, exactly and in this order; any other key runs nothing.
std::span<const QString> toolbarDispatchOrder();

// The command a toolbar key runs: the first key of the dispatch order that equals the key
// exactly (case-sensitive) names the command; None for every other key.
CommandId toolbarCommand(const QString& key);
// The command of a menu item, looked up by name and array index; None when there is none.
// "help" runs its command whatever the index.
CommandId menuCommand(const QString& name, int index);

// The text a command goes by: its menu caption (without trailing blanks), else its toolbar
// tooltip; empty for None. Names the command's undo step.
QString commandCaption(CommandId command);

// The stable object name of a toolbar button ("xj"; "button11" for the unnamed one) and of a
// menu entry ("slbg(3)", "cssx").
QString toolbarObjectName(const ToolbarButton& button, int position);
QString menuObjectName(const MenuEntry& entry);

inline const QString kMenuName = QStringLiteral("AADD");
inline const QString kMenuCaption = QStringLiteral("BIAN");

} // namespace quvena::app
