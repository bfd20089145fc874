/*
 * Lets the user pick sheets and their printing order, then previews or prints them. The PrintList
 * member holds the entries and the selections; the two list widgets only mirror it. A click writes
 * the selected row into it, a move changes it, and showLists then redraws both widgets and the
 * buttons from it. Preview and print hide the dialog and bring it back through callbacks, and a
 * print that succeeds closes it.
 */
#include "app/tools/PrintListDialog.h"

#include "app/OfficeLossNotice.h"
#include "app/ReturnToFront.h"
#include "app/WindowsAside.h"
#include "app/tools/DialogRelease.h"
#include "app/tools/ListWidth.h"

#include "ports/Environment.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <optional>

namespace quvena::app {

namespace {

QPushButton* makeButton(const QString& objectName, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    return button;
}

QPushButton* makeArrowButton(const QString& objectName, const QString& text) {
    QPushButton* button = makeButton(objectName, text);
    QFont font = button->font();
    font.setBold(true);
    font.setPointSize(9);
    button->setFont(font);
    button->setFixedWidth(44);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press one.
    // With this off here and on the command buttons, Enter neither moves entries nor starts a
    // print.
    button->setAutoDefault(false);
    return button;
}

QListWidget* makeList(const QString& objectName) {
    auto* list = new QListWidget;
    list->setObjectName(objectName);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QLabel* makeLabel(const QString& objectName, const QString& text, QWidget* buddy) {
    auto* label = new QLabel(text);
    label->setObjectName(objectName);
    label->setBuddy(buddy);
    return label;
}

// Redraws one list from the stored state. Its signals are blocked throughout, because clearing and
// refilling would otherwise fire itemSelectionChanged and overwrite the stored selection in the
// middle of the redraw.
void fillList(QListWidget* list, const QStringList& entries, int selectedRow) {
    const QSignalBlocker blocker(list);
    list->clear();
    list->addItems(entries);
    // A negative row stands for no selection; row 0 selects the first entry.
    if (selectedRow >= 0)
        list->setCurrentRow(selectedRow);
    else
        list->clearSelection();
}

// Asks for the selected items and not for the current row, since a list can have a current row
// that is not selected, for example after clearSelection().
int selectedRow(const QListWidget* list) {
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? tools::PrintList::kNoSelection : list->row(selected.front());
}

} // namespace

PrintListDialog::PrintListDialog(office::Environment& env, QWidget* parent)
    : QDialog(parent), m_env(env), m_available(makeList(QStringLiteral("List1"))),
      m_chosen(makeList(QStringLiteral("List2"))), m_moveRight(makeArrowButton(QStringLiteral("Command1"), ">")),
      m_moveAllRight(makeArrowButton(QStringLiteral("Command5"), ">>")),
      m_moveLeft(makeArrowButton(QStringLiteral("Command6"), "<")),
      m_moveAllLeft(makeArrowButton(QStringLiteral("Command7"), "<<")),
      m_print(makeButton(QStringLiteral("Command3"), tr("打印"))) {
    setObjectName(QStringLiteral("Form16"));
    setWindowTitle(tr("打印"));
    QPushButton* previewButton = makeButton(QStringLiteral("Command2"), tr("预览"));
    QPushButton* cancelButton = makeButton(QStringLiteral("Command4"), tr("取消"));

    auto* arrows = new QVBoxLayout;
    arrows->addStretch();
    for (QPushButton* arrow : {m_moveRight, m_moveAllRight, m_moveLeft, m_moveAllLeft})
        arrows->addWidget(arrow);
    arrows->addStretch();

    auto* commands = new QHBoxLayout;
    commands->addStretch();
    for (QPushButton* command : {previewButton, m_print, cancelButton}) {
        command->setAutoDefault(false);
        commands->addWidget(command);
    }

    auto* layout = new QGridLayout(this);
    layout->addWidget(makeLabel(QStringLiteral("Label1"), tr("验资表清单："), m_available), 0, 0);
    layout->addWidget(makeLabel(QStringLiteral("Label2"), tr("拟打印清单："), m_chosen), 0, 2);
    layout->addWidget(m_available, 1, 0);
    layout->addLayout(arrows, 1, 1);
    layout->addWidget(m_chosen, 1, 2);
    layout->addLayout(commands, 2, 0, 1, 3);

    // The four arrows differ only in the PrintList method they pass on; moveWith does the rest.
    connect(m_moveRight, &QPushButton::clicked, this, [this] { moveWith(&tools::PrintList::moveRight); });
    connect(m_moveAllRight, &QPushButton::clicked, this, [this] { moveWith(&tools::PrintList::moveAllRight); });
    connect(m_moveLeft, &QPushButton::clicked, this, [this] { moveWith(&tools::PrintList::moveLeft); });
    connect(m_moveAllLeft, &QPushButton::clicked, this, [this] { moveWith(&tools::PrintList::moveAllLeft); });
    connect(previewButton, &QPushButton::clicked, this, &PrintListDialog::preview);
    connect(m_print, &QPushButton::clicked, this, &PrintListDialog::print);
    connect(cancelButton, &QPushButton::clicked, this, &PrintListDialog::cancel);
    // The move methods take no arguments, so the selection has to be in m_lists before an arrow is
    // clicked.
    connect(m_available, &QListWidget::itemSelectionChanged, this,
            [this] { m_lists.selectAvailable(selectedRow(m_available)); });
    connect(m_chosen, &QListWidget::itemSelectionChanged, this,
            [this] { m_lists.selectChosen(selectedRow(m_chosen)); });

    // With no ticked sheet in the index both lists stay empty: the dialog still opens, with only
    // "预览" and "取消" usable, so the user sees that nothing is chosen for printing.
    m_lists.load(m_env);
    showLists();
    // Entries move between the lists, so both take the width of the longest one.
    const int listWidth = widthForEntries(m_available, 180);
    for (QListWidget* list : {m_available, m_chosen}) {
        list->setMinimumWidth(listWidth);
        // The minimum width already fits the longest entry, so a horizontal scroll bar would only
        // take up height.
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    resize(sizeHint().width(), 340);
}

// Redraws both lists even when one entry moved, because a move takes it from one and adds it to
// the other. The selections come from m_lists too, so the move decides what is selected next.
void PrintListDialog::showLists() {
    fillList(m_available, m_lists.available(), m_lists.availableSelection());
    fillList(m_chosen, m_lists.chosen(), m_lists.chosenSelection());
    UpdateListButtons();
}

// Covers the four arrows and the print button; preview and cancel are not touched and stay
// enabled.
void PrintListDialog::UpdateListButtons() {
    const tools::PrintListButtons usable = m_lists.buttons();
    m_moveRight->setEnabled(usable.moveRight);
    m_moveAllRight->setEnabled(usable.moveAllRight);
    m_moveLeft->setEnabled(usable.moveLeft);
    m_moveAllLeft->setEnabled(usable.moveAllLeft);
    m_print->setEnabled(usable.print);
}

// Changes the stored lists first and redraws after. With ">", for example, moveRight runs on
// m_lists and showLists then puts its result on screen.
void PrintListDialog::moveWith(void (tools::PrintList::*move)()) {
    (m_lists.*move)();
    showLists();
}

void PrintListDialog::preview() {
    const OfficeLossNotice notice(m_env);
    // The preview fills the office's window, with its own buttons: the program's other windows
    // (the tool window above all) are out of its way until it ends.
    std::optional<WindowsAside> aside;
    // The first callback clears the screen for the preview and the second restores it. If the
    // second is not called, the other windows still come back when the optional goes out of scope
    // at the end of this method.
    m_lists.preview(
        m_env,
        [&] {
            // The dialog hides itself first: WindowsAside records only visible windows, so it
            // leaves this one out, and returnToFront brings it back separately.
            hide();
            aside.emplace();
        },
        [&] {
            // The other windows are shown again before the dialog is brought forward, so that they
            // do not come up over it.
            aside.reset();
            returnToFront(this);
        });
}

void PrintListDialog::print() {
    const OfficeLossNotice notice(m_env);
    // Here only the dialog itself hides; the program's other windows stay. On false it keeps its
    // lists and remains open for another try, and on true it closes.
    if (!m_lists.print(
            m_env, [this] { hide(); }, [this] { returnToFront(this); }))
        return;
    closeAndRelease(this, m_env, office::DialogId::PrintList);
}

// The chosen order lives in this dialog's PrintList and goes with it, so the next opening loads
// the lists afresh.
void PrintListDialog::cancel() {
    closeAndRelease(this, m_env, office::DialogId::PrintList);
}

} // namespace quvena::app
