#pragma once

#include "office/Finding.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

// The list of findings of a data check or of what a report lacks: severity, place and message,
// one row each. A double-click selects the finding's cells in the workbook (a hidden sheet or
// an office that has gone selects nothing). As a question before a report it has the buttons
// 继续生成 and 取消; as a notice only 关闭. Only the tool window stays on top: this one is an
// ordinary window.
class FindingsDialog : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Notice, Question };

    FindingsDialog(office::Environment& env, Kind kind, QWidget* parent = nullptr);

    void setFindings(const QString& title, const office::Findings& findings);
    QTreeWidget* list() const { return m_list; }

private:
    void selectInWorkbook(QTreeWidgetItem* item);

    office::Environment& m_env;
    office::Findings m_findings;
    QLabel* m_summary = nullptr;
    QTreeWidget* m_list = nullptr;
};

} // namespace quvena::app
