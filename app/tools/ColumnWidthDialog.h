#pragma once

#include "tools/ColumnWidthTool.h"

#include <QDialog>

class QLineEdit;

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

// Form3 "调整列宽": shows the width of the active cell's column; "确定(&Y)" sets the typed width
// on the selected columns, "适中(&M)" fits them to their content, "取消(&N)" closes and drops
// the dialog's own office reference. Both width buttons close the dialog when they have run.
class ColumnWidthDialog : public QDialog {
    Q_OBJECT
public:
    explicit ColumnWidthDialog(office::Environment& env, QWidget* parent = nullptr);

private:
    void applyWidth();
    void fitWidths();
    void cancel();
    void closeWhenDone(tools::ColumnWidthTool::Outcome outcome);

    office::Environment& m_env;
    tools::ColumnWidthTool m_tool;
    QLineEdit* m_width;
};

} // namespace quvena::app
