#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace quvena::office {
struct Environment;
}

// The two lists of the dialog Form16 "打印" and what its buttons do, without the widgets:
// the sheets that can be printed (List1) and the sheets to print, in printing order (List2).
namespace quvena::tools {

struct PrintListButtons {
    bool moveRight = false;    // ">"
    bool moveAllRight = false; // ">>"
    bool moveLeft = false;     // "<"
    bool moveAllLeft = false;  // "<<"
    bool print = false;        // "打印"
    bool operator==(const PrintListButtons&) const = default;
};

class PrintList {
public:
    static constexpr int kNoSelection = -1;

    // Dialog creation: attaches and fills the left list with the ticked sheets of the index,
    // its first row selected. An office that fails leaves the list empty.
    void load(office::Environment& env);
    void setAvailable(const QStringList& sheets);

    const QStringList& available() const { return m_available; }
    const QStringList& chosen() const { return m_chosen; }
    int availableSelection() const { return m_availableSelection; }
    int chosenSelection() const { return m_chosenSelection; }
    void selectAvailable(int row);
    void selectChosen(int row);

    // ">" and "<": the selected entry, or the first when none is selected, goes to the end of the
    // other list; the list it left then has no selection. Nothing happens to an empty list.
    void moveRight() { moveOne(m_available, m_availableSelection, m_chosen); }
    void moveLeft() { moveOne(m_chosen, m_chosenSelection, m_available); }
    // ">>" and "<<": every entry, top to bottom, goes to the end of the other list.
    void moveAllRight() { moveAll(m_available, m_availableSelection, m_chosen); }
    void moveAllLeft() { moveAll(m_chosen, m_chosenSelection, m_available); }

    // UpdateListButtons: which move and print buttons are usable ("预览" and "取消" always are).
    PrintListButtons buttons() const;

    // "预览": the office's print preview of each chosen sheet in turn, the dialog hidden
    // meanwhile, then 参数 selected. A sheet that cannot be previewed is skipped; the dialog is
    // shown again in any case. Returns false, doing nothing, when the active workbook is no
    // longer a project workbook.
    bool preview(office::Environment& env, const std::function<void()>& hideDialog,
                 const std::function<void()>& showDialog) const;
    // "打印": each chosen sheet, top to bottom, selected and printed once (Copies 1, Collate True);
    // failures are skipped. The dialog is hidden first. Sheets that the office could not print
    // (no printer) are named to the user afterwards; when not one sheet was printed, the dialog
    // is shown again with its lists. Returns whether the print run is over and the caller closes
    // the dialog: false, doing nothing, when the active workbook is no longer a project workbook,
    // and false when nothing was printed.
    bool print(office::Environment& env, const std::function<void()>& hideDialog,
               const std::function<void()>& showDialog) const;

private:
    static void moveOne(QStringList& from, int& fromSelection, QStringList& to);
    static void moveAll(QStringList& from, int& fromSelection, QStringList& to);

    QStringList m_available;
    QStringList m_chosen;
    int m_availableSelection = kNoSelection;
    int m_chosenSelection = kNoSelection;
};

} // namespace quvena::tools
