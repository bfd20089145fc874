/*
 * Shows the project's sheets as a list with check boxes and passes the user's ticks on when they
 * are confirmed. Rows and ticks are matched by position alone: the constructor adds the rows in
 * the order they are loaded, ticks() reads them back in that order, and both toggling and
 * confirming rely on it. Until the user confirms, changed ticks exist only in the list widget.
 */
#include "app/tools/SheetSelectionDialog.h"

#include "app/OfficeLossNotice.h"
#include "app/tools/DialogRelease.h"
#include "app/tools/ListWidth.h"

#include "tools/SheetSelection.h"

#include "ports/Environment.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace quvena::app {

namespace {

QPushButton* addButton(QVBoxLayout* column, const QString& objectName, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    column->addWidget(button);
    return button;
}

} // namespace

SheetSelectionDialog::SheetSelectionDialog(office::Environment& env, QWidget* parent)
    : QDialog(parent), m_env(env), m_list(new QListWidget) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(tr("选择表"));

    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The rows are neither sorted nor filtered, since a row's number is its only link to its
    // entry.
    for (const tools::SheetIndexEntry& entry : tools::loadSheetSelection(m_env)) {
        // Passing the list as parent appends the row to it and makes the list its owner.
        auto* row = new QListWidgetItem(entry.sheetName, m_list);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        row->setCheckState(entry.ticked ? Qt::Checked : Qt::Unchecked);
    }

    // Has to follow the loop above, as the width is taken from the entries in the list.
    m_list->setMinimumWidth(widthForEntries(m_list, 200));
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* buttons = new QVBoxLayout;
    QPushButton* confirmButton = addButton(buttons, QStringLiteral("Command1"), tr("确定(&Y)"));
    QPushButton* allButton = addButton(buttons, QStringLiteral("Command2"), tr("全部(&A)"));
    QPushButton* cancelButton = addButton(buttons, QStringLiteral("Command3"), tr("取消(&N)"));
    buttons->addStretch();
    // Enter confirms the dialog, also while the list has the focus.
    confirmButton->setDefault(true);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(sizeHint().width(), 380);

    connect(confirmButton, &QPushButton::clicked, this, &SheetSelectionDialog::confirm);
    connect(allButton, &QPushButton::clicked, this, &SheetSelectionDialog::toggleAll);
    connect(cancelButton, &QPushButton::clicked, this, &SheetSelectionDialog::cancel);
}

// One value for each row, top to bottom: three rows with only the second ticked give false, true,
// false. An empty list gives an empty vector.
std::vector<bool> SheetSelectionDialog::ticks() const {
    std::vector<bool> ticks;
    for (int row = 0; row < m_list->count(); ++row)
        ticks.push_back(m_list->item(row)->checkState() == Qt::Checked);
    return ticks;
}

void SheetSelectionDialog::toggleAll() {
    // The new ticks are worked out from a copy of all the old ones, so changing a row below cannot
    // affect the result for the next. The result needs a value for each row, because the loop
    // indexes it unchecked.
    const std::vector<bool> toggled = tools::invertedByFirstRow(ticks());
    for (int row = 0; row < m_list->count(); ++row)
        m_list->item(row)->setCheckState(toggled[std::size_t(row)] ? Qt::Checked : Qt::Unchecked);
}

void SheetSelectionDialog::confirm() {
    const OfficeLossNotice notice(m_env);
    // On a workbook that is no longer a project workbook nothing is written and the dialog stays,
    // with the user's ticks, until the project workbook is active again or the user cancels.
    if (!tools::confirmSheetSelection(m_env, ticks()))
        return;
    office::Environment& env = m_env; // the dialog may be gone once it is released
    // The ticks are written by now. The host hides the dialog here, so it is off the screen before
    // the spreadsheet is shown.
    closeAndRelease(this, env, office::DialogId::SheetSelection);
    tools::showSpreadsheetApplication(env);
}

// Closes without calling confirmSheetSelection, so the changed ticks are dropped with the list.
void SheetSelectionDialog::cancel() {
    closeAndRelease(this, m_env, office::DialogId::SheetSelection);
}

} // namespace quvena::app
