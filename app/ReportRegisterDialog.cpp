/*
 * Lets the user search, sort and export the issued documents and register those still waiting.
 * reload() fills m_documents and builds one model row for each, every cell carrying its document's
 * index. The table shows the model through a sorting and filtering proxy, so that index, not the
 * row number, leads from a shown row back to its document. A new search text changes the proxy
 * only; the 未登记 box, 刷新 and 补登记 read the documents again. m_documents and the model must change
 * together.
 */
#include "app/ReportRegisterDialog.h"

#include "ports/Environment.h"
#include "register/DocumentColumns.h"
#include "register/Recording.h"
#include "register/Register.h"
#include "register/RegisterError.h"
#include "register/RegisterLocation.h"
#include "register/WaitingDocuments.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace quvena::app {

ReportRegisterDialog::ReportRegisterDialog(office::Environment& env, QWidget* parent) : QDialog(parent), m_env(env) {
    setObjectName(QStringLiteral("ReportRegister"));
    setWindowTitle(QStringLiteral("报告登记簿"));
    resize(980, 520);

    m_location = new QLabel(this);
    m_location->setObjectName(QStringLiteral("Location"));
    m_location->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("Search"));
    m_search->setPlaceholderText(QStringLiteral("查找：报告文号、单位名称、代码、注册会计师……"));
    m_search->setClearButtonEnabled(true);
    m_unregistered = new QCheckBox(QStringLiteral("未登记"), this);
    m_unregistered->setObjectName(QStringLiteral("Unregistered"));
    m_unregistered->setToolTip(QStringLiteral("显示已生成但未能登记的文档"));

    m_model = new QStandardItemModel(this);
    QStringList headings;
    // The same column list gives the headings here and the cells in reload(), which keeps both in
    // one order.
    for (const registry::DocumentColumn& column : registry::documentColumns())
        headings << column.heading;
    m_model->setHorizontalHeaderLabels(headings);
    m_filter = new QSortFilterProxyModel(this);
    m_filter->setSourceModel(m_model);
    // -1 stands for all columns; the proxy's default of 0 would search the first one only.
    m_filter->setFilterKeyColumn(-1);
    m_filter->setFilterCaseSensitivity(Qt::CaseInsensitive);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("Table"));
    m_table->setModel(m_filter);
    m_table->setSortingEnabled(true);
    m_table->sortByColumn(0, Qt::AscendingOrder);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    m_table->verticalHeader()->hide();
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* exportButton = buttons->addButton(QStringLiteral("导出 CSV…"), QDialogButtonBox::ActionRole);
    exportButton->setObjectName(QStringLiteral("Export"));
    QPushButton* pushButton = buttons->addButton(QStringLiteral("补登记"), QDialogButtonBox::ActionRole);
    pushButton->setObjectName(QStringLiteral("Push"));
    pushButton->setToolTip(QStringLiteral("把已生成但未能登记的文档登记到报告登记簿"));
    QPushButton* reloadButton = buttons->addButton(QStringLiteral("刷新"), QDialogButtonBox::ActionRole);
    reloadButton->setObjectName(QStringLiteral("Reload"));
    // The reject role makes the button box emit rejected(), which closes the dialog; the action
    // buttons have no such effect and are connected one by one.
    QPushButton* closeButton = buttons->addButton(QStringLiteral("关闭"), QDialogButtonBox::RejectRole);
    closeButton->setObjectName(QStringLiteral("Close"));

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_unregistered);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_location);
    layout->addLayout(searchRow);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_status);
    layout->addWidget(buttons);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        // The text is matched literally, so brackets or dots in a document number are not read as
        // a pattern.
        m_filter->setFilterFixedString(text);
        updateCount();
    });
    connect(m_unregistered, &QCheckBox::toggled, this, &ReportRegisterDialog::reload);
    connect(exportButton, &QPushButton::clicked, this, &ReportRegisterDialog::chooseExportFile);
    connect(pushButton, &QPushButton::clicked, this, &ReportRegisterDialog::pushAndTell);
    connect(reloadButton, &QPushButton::clicked, this, &ReportRegisterDialog::reload);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Comes last because reload() uses the labels, the check box, the model and the table made
    // above.
    reload();
}

void ReportRegisterDialog::reload() {
    m_documents.clear();
    // Removes the rows only; clear() would take the headings along.
    m_model->removeRows(0, m_model->rowCount());
    QString failure;
    try {
        if (m_unregistered->isChecked()) {
            m_location->setText(QStringLiteral("未登记清单：%1").arg(registry::unregisteredFile()));
            m_documents = registry::unregisteredDocuments();
        } else {
            registry::Register reg(registry::registerLocation(m_env.settings));
            m_location->setText(QStringLiteral("登记簿：%1").arg(reg.location().displayName()));
            m_documents = reg.documents();
        }
    } catch (const registry::RegisterError& error) {
        failure = error.message();
    }
    for (size_t row = 0; row < m_documents.size(); ++row) {
        QList<QStandardItem*> items;
        for (const registry::DocumentColumn& column : registry::documentColumns()) {
            auto* item = new QStandardItem(column.text(m_documents[row]));
            // Valid until the next reload, since nothing else changes m_documents.
            item->setData(int(row), Qt::UserRole);
            items << item;
        }
        // The model takes ownership of the items.
        m_model->appendRow(items);
    }
    m_table->resizeColumnsToContents();
    if (failure.isEmpty())
        updateCount();
    else
        m_status->setText(failure);
}

// The total counts the documents read, the second number those the search lets through: 50 read
// and 3 matching give 共 50 份，显示 3 份.
void ReportRegisterDialog::updateCount() {
    m_status->setText(QStringLiteral("共 %1 份，显示 %2 份").arg(m_documents.size()).arg(m_filter->rowCount()));
}

// Walks the proxy's rows, already filtered and sorted, and finds each document by the index in the
// row's first cell. When the third document read is sorted to the top, shown row 0 carries 2, and
// m_documents[2] comes first in the result.
std::vector<registry::IssuedDocument> ReportRegisterDialog::shownDocuments() const {
    std::vector<registry::IssuedDocument> shown;
    for (int row = 0; row < m_filter->rowCount(); ++row)
        shown.push_back(m_documents[size_t(m_filter->index(row, 0).data(Qt::UserRole).toInt())]);
    return shown;
}

// QSaveFile writes to a temporary file and replaces the target only in commit(), so a failed
// export leaves an existing file as it was. A failed write makes commit() fail too, which is why
// the writes are not checked one by one. The reason pointer must not be null.
bool ReportRegisterDialog::exportCsv(const QString& path, QString* reason) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *reason = file.errorString();
        return false;
    }
    file.write("\xEF\xBB\xBF");
    file.write(registry::documentsCsv(shownDocuments()).toUtf8());
    if (!file.commit()) {
        *reason = file.errorString();
        return false;
    }
    return true;
}

QString ReportRegisterDialog::pushWaiting() {
    const registry::PushOutcome outcome = registry::pushWaitingDocuments(m_env.settings);
    m_allPushed = outcome.allRegistered();
    // Before the summary is shown, because reload() overwrites the status line; the summary then
    // goes above the count or the failure it left there.
    reload();
    const QString summary = registry::pushSummary(outcome).join(u'\n');
    m_status->setText(summary + u'\n' + m_status->text());
    return summary;
}

// pushWaiting() must run first: it sets m_allPushed, which chooses between the plain message and
// the warning.
void ReportRegisterDialog::pushAndTell() {
    const QString summary = pushWaiting();
    if (m_allPushed)
        QMessageBox::information(this, QStringLiteral("补登记"), summary);
    else
        QMessageBox::warning(this, QStringLiteral("补登记"), summary);
}

void ReportRegisterDialog::chooseExportFile() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("导出报告登记簿"),
                                                      QDir::home().filePath(QStringLiteral("报告登记簿.csv")),
                                                      QStringLiteral("CSV 文件 (*.csv)"));
    // The path is empty when the user cancels the file dialog.
    if (path.isEmpty())
        return;
    QString reason;
    if (!exportCsv(path, &reason))
        QMessageBox::warning(this, QStringLiteral("报告登记簿"), QStringLiteral("无法导出到 %1：%2").arg(path, reason));
}

} // namespace quvena::app
