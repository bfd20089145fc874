#pragma once

#include "app/TypeChoiceControls.h"

#include <QWidget>

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

// Form8 "  选择验资类型": the program's first window. start() shows the dialog, painted, and
// then opens the new project workbook with the office hidden; 确定(Y) lays the workbook out for the chosen
// type, closes the dialog, asks for the tool window (mainWindowRequested) and shows the office.
// Closed through its frame instead, it makes the office visible again and emits abandoned():
// the program then ends.
class StartupTypeDialog : public QWidget {
    Q_OBJECT
public:
    explicit StartupTypeDialog(office::Environment& env, QWidget* parent = nullptr);

    // The dialog shows, then the load step runs.
    void start();

signals:
    void mainWindowRequested();
    void abandoned();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    static constexpr int kExposeWaitMs = 500;

    void confirm();
    void paintNow();

    office::Environment& m_env;
    TypeChoiceControls m_controls;
    bool m_finished = false;
};

} // namespace quvena::app
