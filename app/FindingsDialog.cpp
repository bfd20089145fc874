/*
 * Shows findings in a three-column list and leads from a row to its cells in the workbook. The
 * constructor builds the widgets and buttons for a notice or a question, and setFindings() then
 * fills in title, summary and rows; it may be called again to replace them. Each row carries the
 * index of its finding in the dialog's own copy of the list, which is how a double-click finds the
 * sheet and cells to select.
 */
#include "app/FindingsDialog.h"

#include "app/OfficeLossNotice.h"

#include "office/Spreadsheet.h"
#include "office/SpreadsheetSession.h"
#include "ports/Environment.h"
#include "ports/FailureRules.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quvena::app {
namespace {

// Gives "Sheet1!A1:B2" with cells and "Sheet1" without; a finding with no sheet has no place, even
// if cells are set.
QString placeOf(const office::Finding& finding) {
    if (finding.sheet.isEmpty())
        return {};
    return finding.cells.isEmpty() ? finding.sheet : finding.sheet + u'!' + finding.cells;
}

} // namespace

// The environment is held by reference and must outlive the dialog.
FindingsDialog::FindingsDialog(office::Environment& env, Kind kind, QWidget* parent) : QDialog(parent), m_env(env) {
    // More than a label: setFindings() reads this name to tell a question from a notice, so it
    // must not be changed on its own.
    setObjectName(kind == Kind::Question ? QStringLiteral("FindingsQuestion") : QStringLiteral("Findings"));
    // An ordinary window: it goes behind the workbook when the user clicks there (the cells a
    // double-click selected, say), and the user brings it back from the taskbar or with 检查数据.
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("Summary"));
    m_summary->setWordWrap(true);
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setColumnCount(3);
    m_list->setHeaderLabels({tr("级别"), tr("位置"), tr("说明")});
    m_list->setRootIsDecorated(false);
    m_list->setWordWrap(true);
    m_list->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    m_list->header()->setStretchLastSection(true);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) { selectInWorkbook(item); });

    auto* buttons = new QDialogButtonBox(this);
    if (kind == Kind::Question) {
        QPushButton* go = buttons->addButton(tr("继续生成"), QDialogButtonBox::AcceptRole);
        go->setObjectName(QStringLiteral("Continue"));
        QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
        cancel->setObjectName(QStringLiteral("Cancel"));
        // Enter cancels by default, so going on despite errors takes a deliberate choice.
        cancel->setDefault(true);
    } else {
        QPushButton* close = buttons->addButton(QDialogButtonBox::Close);
        close->setObjectName(QStringLiteral("Close"));
    }
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Cancel and Close both have the reject role, so either one ends the dialog through reject().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_summary);
    layout->addWidget(m_list, 1);
    layout->addWidget(buttons);
    resize(760, 360);
}

void FindingsDialog::setFindings(const QString& title, const office::Findings& findings) {
    // The copy keeps double-clicks working after the caller's list is gone.
    m_findings = findings;
    setWindowTitle(title);
    int errors = 0;
    for (const office::Finding& finding : findings)
        errors += finding.severity == office::Severity::Error;
    QString summary;
    if (findings.empty())
        summary = tr("未发现问题。");
    else
        summary = tr("共 %1 项：错误 %2 项，提醒 %3 项。双击一项可在工作簿中选中相应单元格。")
                      .arg(findings.size())
                      .arg(errors)
                      .arg(int(findings.size()) - errors);
    if (objectName() == QStringLiteral("FindingsQuestion"))
        summary += tr("\n数据中有错误，生成的报告可能不正确。是否继续生成报告？");
    m_summary->setText(summary);
    m_list->clear();
    for (std::size_t index = 0; index < findings.size(); ++index) {
        const office::Finding& finding = findings[index];
        auto* item =
            new QTreeWidgetItem(m_list, {office::severityText(finding.severity), placeOf(finding), finding.message});
        // The row keeps its index rather than a pointer, because m_findings is overwritten on the
        // next call; rows and copy are replaced together, so the indexes match.
        item->setData(0, Qt::UserRole, int(index));
        item->setToolTip(2, finding.message);
        if (finding.severity == office::Severity::Error)
            item->setForeground(0, QColor(0xC0, 0x00, 0x00));
    }
}

void FindingsDialog::selectInWorkbook(QTreeWidgetItem* item) {
    // A null item becomes -1 and is turned away by the range check below.
    const int index = item ? item->data(0, Qt::UserRole).toInt() : -1;
    if (index < 0 || index >= int(m_findings.size()))
        return;
    const office::Finding& finding = m_findings[index];
    // A finding without a sheet has nowhere to go in the workbook, so the office is not touched.
    if (finding.sheet.isEmpty())
        return;
    // Selecting is no change of the workbook's content; a sheet that cannot be shown (the
    // hidden helper sheet) or a gone office selects nothing.
    const OfficeLossNotice notice(m_env);
    office::skipOnFailure([&] {
        office::Spreadsheet& workbook = m_env.excel.app();
        // The sheet comes first, since selectRange() is given only the cell address. If selecting
        // the sheet throws, the range is not tried, so the cells are not selected on some other
        // sheet.
        workbook.selectSheet(finding.sheet);
        if (!finding.cells.isEmpty())
            workbook.selectRange(finding.cells);
    });
}

} // namespace quvena::app
