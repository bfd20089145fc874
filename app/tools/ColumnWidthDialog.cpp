/*
 * Lets the user type a column width or fit columns to their content, through a ColumnWidthTool
 * that the dialog owns. Both actions hand their outcome to closeWhenDone, which closes the dialog
 * only on Done, while cancelling drops the tool's reference and closes without asking for an
 * outcome.
 */
#include "app/tools/ColumnWidthDialog.h"

#include "app/OfficeLossNotice.h"
#include "app/tools/DialogRelease.h"

#include "ports/Environment.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quvena::app {

namespace {

// The button has no parent yet; it gets one when its row is added to the dialog's layout, and the
// dialog then deletes it.
QPushButton* addButton(QHBoxLayout* row, const QString& objectName, const QString& text) {
    auto* button = new QPushButton(text);
    button->setObjectName(objectName);
    row->addWidget(button);
    return button;
}

} // namespace

ColumnWidthDialog::ColumnWidthDialog(office::Environment& env, QWidget* parent)
    : QDialog(parent), m_env(env), m_tool(env), m_width(new QLineEdit) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(tr("调整列宽"));

    auto* label = new QLabel(tr("请输入拟调整的列宽"));
    label->setObjectName(QStringLiteral("Label1"));
    label->setBuddy(m_width);
    m_width->setObjectName(QStringLiteral("Text1"));
    // An active cell whose width cannot be read leaves the field empty.
    m_width->setText(m_tool.currentWidthText());
    // The shown width is selected whole, so typing replaces it.
    m_width->selectAll();

    auto* buttons = new QHBoxLayout;
    QPushButton* confirmButton = addButton(buttons, QStringLiteral("Command1"), tr("确定(&Y)"));
    QPushButton* fitButton = addButton(buttons, QStringLiteral("Command2"), tr("适中(&M)"));
    QPushButton* cancelButton = addButton(buttons, QStringLiteral("Command3"), tr("取消(&N)"));
    confirmButton->setDefault(true);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_width);
    layout->addLayout(buttons);
    // The width is at least 300 and the height follows the content: a hint of 240 by 110 gives 300
    // by 110.
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));

    connect(confirmButton, &QPushButton::clicked, this, &ColumnWidthDialog::applyWidth);
    connect(fitButton, &QPushButton::clicked, this, &ColumnWidthDialog::fitWidths);
    connect(cancelButton, &QPushButton::clicked, this, &ColumnWidthDialog::cancel);
}

void ColumnWidthDialog::closeWhenDone(tools::ColumnWidthTool::Outcome outcome) {
    // On a workbook that is no longer a project workbook nothing was done; the dialog stays.
    if (outcome == tools::ColumnWidthTool::Outcome::Done)
        closeAndRelease(this, m_env, office::DialogId::ColumnWidth);
}

// The text goes to the tool as typed; nothing is parsed or checked here.
void ColumnWidthDialog::applyWidth() {
    const OfficeLossNotice notice(m_env);
    closeWhenDone(m_tool.applyWidth(m_width->text()));
}

void ColumnWidthDialog::fitWidths() {
    const OfficeLossNotice notice(m_env);
    closeWhenDone(m_tool.fitWidths());
}

void ColumnWidthDialog::cancel() {
    // Released before closing, because the host deletes the dialog, and the tool with it, only
    // later.
    m_tool.release();
    closeAndRelease(this, m_env, office::DialogId::ColumnWidth);
}

} // namespace quvena::app
