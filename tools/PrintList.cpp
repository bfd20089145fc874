/*
 * Keeps the sheets of the print dialog in two lists, available and chosen, and sends the chosen
 * ones to the office for preview or printing. Loading fills the first list and empties the second;
 * the moves then pass entries between them, and the button states follow from which list is empty.
 * Preview and printing leave both lists unchanged, so a failed run can be repeated.
 */
#include "tools/PrintList.h"

#include "tools/FilledRowsOnly.h"
#include "tools/SheetIndex.h"

#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"
#include "ports/UserMessages.h"

namespace quvena::tools {

using office::skipOnFailure;

namespace {

const QString kNotPrinted = QStringLiteral("没有可用的打印机，或打印机没有接受打印任务，以下工作表没有打印：\n%1\n\n"
                                           "请在系统中设置好打印机后再打印。");

} // namespace

void PrintList::load(office::Environment& env) {
    env.excel.attach();
    setAvailable(office::valueOr([&] { return readTickedSheets(env.excel.app()); }, QStringList{}));
}

// Drops earlier choices too, so that no sheet of a previous fill can still be printed.
void PrintList::setAvailable(const QStringList& sheets) {
    m_available = sheets;
    m_chosen.clear();
    m_availableSelection = m_available.isEmpty() ? kNoSelection : 0;
    m_chosenSelection = kNoSelection;
}

// A row outside the list becomes kNoSelection, which keeps the index that moveOne takes from
// valid.
void PrintList::selectAvailable(int row) {
    m_availableSelection = (row >= 0 && row < m_available.size()) ? row : kNoSelection;
}

void PrintList::selectChosen(int row) {
    m_chosenSelection = (row >= 0 && row < m_chosen.size()) ? row : kNoSelection;
}

// With A, B, C and row 1 selected, B goes to the end of the other list and the selection is
// cleared, so the next move takes A. The other list's selection stays right because entries are
// only appended.
void PrintList::moveOne(QStringList& from, int& fromSelection, QStringList& to) {
    if (from.isEmpty())
        return;
    const int row = fromSelection == kNoSelection ? 0 : fromSelection;
    to << from.takeAt(row);
    fromSelection = kNoSelection;
}

void PrintList::moveAll(QStringList& from, int& fromSelection, QStringList& to) {
    to << from;
    from.clear();
    fromSelection = kNoSelection;
}

PrintListButtons PrintList::buttons() const {
    const bool canMoveRight = !m_available.isEmpty();
    const bool canMoveLeft = !m_chosen.isEmpty();
    // The order follows the fields of PrintListButtons; the last value enables printing.
    return {canMoveRight, canMoveRight, canMoveLeft, canMoveLeft, canMoveLeft};
}

bool PrintList::preview(office::Environment& env, const std::function<void()>& hideDialog,
                        const std::function<void()>& showDialog) const {
    const office::WorkbookBinding binding(env.excel);
    if (!attachToProjectWorkbook(env))
        return false;
    office::Spreadsheet& app = env.excel.app();
    hideDialog();
    for (const QString& sheet : m_chosen) {
        // Lives for one pass of the loop, so the hidden rows are back before the next sheet's
        // turn.
        const FilledRowsOnly filled(app, sheet);
        skipOnFailure([&] { app.printPreview(sheet); });
    }
    showDialog();
    skipOnFailure([&] { app.selectSheet(kIndexSheet); });
    return true;
}

bool PrintList::print(office::Environment& env, const std::function<void()>& hideDialog,
                      const std::function<void()>& showDialog) const {
    const office::WorkbookBinding binding(env.excel);
    if (!attachToProjectWorkbook(env))
        return false;
    office::Spreadsheet& app = env.excel.app();
    hideDialog();
    QStringList unprinted;
    int printed = 0;
    for (const QString& sheet : m_chosen) {
        skipOnFailure([&] { app.selectSheet(sheet); });
        const FilledRowsOnly filled(app, sheet);
        try {
            app.printOut(sheet);
            ++printed;
        } catch (const office::PrintFailure&) {
            // Only a refused print job is reported to the user; other office errors pass silently.
            unprinted << sheet;
        } catch (const office::OfficeError&) {
            // A sheet that is gone is skipped, as every other failed step.
        }
    }
    if (unprinted.isEmpty())
        return true;
    env.messages.inform(kNotPrinted.arg(unprinted.join(QStringLiteral("、"))));
    // One printed sheet is enough to end the run: if two of three print, the third is named and
    // the dialog stays hidden for the caller to close.
    if (printed > 0)
        return true;
    // Nothing reached a printer: the chosen list stays for another try or a preview.
    showDialog();
    return false;
}

} // namespace quvena::tools
