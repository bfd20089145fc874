#pragma once

#include "register/IssuedDocument.h"

#include <QDialog>

#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QStandardItemModel;
class QTableView;

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

// 报告登记簿 (项目 menu): the documents of the firm's register in a table, one row each, every
// column sortable by a click on its heading; the search box keeps the rows that contain its text
// in any column. 未登记 shows the documents that were made but could not be registered instead.
// 导出 CSV stores the rows shown, in the order shown; 补登记 pushes the unregistered documents
// into the register. A register that cannot be opened is said in the window; the table then
// stays empty.
class ReportRegisterDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReportRegisterDialog(office::Environment& env, QWidget* parent = nullptr);

    // Reads the register (or the unregistered documents) again.
    void reload();
    // The rows shown, as CSV with a byte-order mark (so that a spreadsheet reads it as UTF-8),
    // into the file; false with the reason when it cannot be written. Nothing half-written stays.
    bool exportCsv(const QString& path, QString* reason) const;
    // The documents of the rows shown, in their order.
    std::vector<registry::IssuedDocument> shownDocuments() const;
    // 补登记: the documents that wait as unregistered, into the register; the table is read
    // again and the status line says how many went in and which still wait and why. Returns
    // that text (the button shows it in a message as well).
    QString pushWaiting();

    QTableView* table() const { return m_table; }
    QLineEdit* search() const { return m_search; }
    QCheckBox* unregistered() const { return m_unregistered; }
    QLabel* status() const { return m_status; }

private:
    void chooseExportFile();
    void pushAndTell();
    void updateCount();

    office::Environment& m_env;
    std::vector<registry::IssuedDocument> m_documents;
    QStandardItemModel* m_model = nullptr;
    QSortFilterProxyModel* m_filter = nullptr;
    QTableView* m_table = nullptr;
    QLineEdit* m_search = nullptr;
    QCheckBox* m_unregistered = nullptr;
    QLabel* m_location = nullptr;
    QLabel* m_status = nullptr;
    bool m_allPushed = true; // the last 补登记 left nothing waiting
};

} // namespace quvena::app
