#include "tools/PrintList.h"

#include "tools/SheetIndex.h"

#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"

namespace quvena::tools {

using office::skipOnFailure;

void PrintList::load(office::Environment& env) {
    env.excel.attach();
    setAvailable(office::valueOr([&] { return readTickedSheets(env.excel.app()); }, QStringList{}));
}

void PrintList::setAvailable(const QStringList& sheets) {
    m_available = sheets;
    m_chosen.clear();
    m_availableSelection = m_available.isEmpty() ? kNoSelection : 0;
    m_chosenSelection = kNoSelection;
}

void PrintList::selectAvailable(int row) {
    m_availableSelection = (row >= 0 && row < m_available.size()) ? row : kNoSelection;
}

void PrintList::selectChosen(int row) {
    m_chosenSelection = (row >= 0 && row < m_chosen.size()) ? row : kNoSelection;
}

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
    return {canMoveRight, canMoveRight, canMoveLeft, canMoveLeft, canMoveLeft};
}

bool PrintList::preview(office::Environment& env, const std::function<void()>& hideDialog,
                        const std::function<void()>& showDialog) const {
    const office::WorkbookBinding binding(env.excel);
    if (!attachToProjectWorkbook(env))
        return false;
    office::Spreadsheet& app = env.excel.app();
    hideDialog();
    for (const QString& sheet : m_chosen)
        skipOnFailure([&] { app.printPreview(sheet); });
    showDialog();
    skipOnFailure([&] { app.selectSheet(kIndexSheet); });
    return true;
}

bool PrintList::print(office::Environment& env, const std::function<void()>& hideDialog) const {
    const office::WorkbookBinding binding(env.excel);
    if (!attachToProjectWorkbook(env))
        return false;
    office::Spreadsheet& app = env.excel.app();
    hideDialog();
    for (const QString& sheet : m_chosen) {
        skipOnFailure([&] { app.selectSheet(sheet); });
        skipOnFailure([&] { app.printOut(sheet); });
    }
    return true;
}

} // namespace quvena::tools
