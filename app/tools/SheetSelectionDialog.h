#pragma once

#include <QDialog>

#include <vector>

class QListWidget;
class QPushButton;

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

// Form1 "选择表": one checkable row per entry of the sheet index on 参数, read once when the
// dialog is built. "确定(&Y)" writes the ticks and shows the chosen sheets, "全部(&A)" ticks or
// clears every row by the first, "取消(&N)" closes without writing.
class SheetSelectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit SheetSelectionDialog(office::Environment& env, QWidget* parent = nullptr);

private:
    void toggleAll();
    void confirm();
    void cancel();
    std::vector<bool> ticks() const;

    office::Environment& m_env;
    QListWidget* m_list;
};

} // namespace quvena::app
