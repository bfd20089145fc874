#pragma once

#include "tools/PrintList.h"

#include <QDialog>

class QListWidget;
class QPushButton;

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

// Form16 "打印": the ticked sheets of the index on the left (List1), the sheets to print in
// printing order on the right (List2), the four move buttons between them, and "预览", "打印"
// and "取消" below. The lists show the PrintList of the tools layer.
class PrintListDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintListDialog(office::Environment& env, QWidget* parent = nullptr);

    // Sets the enabled state of the move buttons and of "打印" from the lists.
    void UpdateListButtons();

private:
    void showLists();
    void moveWith(void (tools::PrintList::*move)());
    void preview();
    void print();
    void cancel();

    office::Environment& m_env;
    tools::PrintList m_lists;
    QListWidget* m_available;
    QListWidget* m_chosen;
    QPushButton* m_moveRight;
    QPushButton* m_moveAllRight;
    QPushButton* m_moveLeft;
    QPushButton* m_moveAllLeft;
    QPushButton* m_print;
};

} // namespace quvena::app
