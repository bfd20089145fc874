#pragma once

#include "ports/DialogHost.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

// The dialogs as modeless, single-instance windows. Each dialog is built by its factory when
// it is asked for and none is open; asking again brings the open one forward. A dialog that
// closes (through its own buttons, by close(), or through its frame) releases its instance,
// so the next request builds it anew and reads the workbook again. A factory that returns
// nullptr (a dialog not built yet) shows nothing.
class WidgetDialogHost : public office::DialogHost {
public:
    using Factory = std::function<QWidget*(office::Environment&)>;

    // The program's own factories: Form4, gy, and the workbook tools' Form1, Form3, Form16.
    WidgetDialogHost();
    ~WidgetDialogHost() override;

    // The environment the dialogs work with; set before the first show().
    void setEnvironment(office::Environment* env) { m_env = env; }
    void setFactory(office::DialogId dialog, Factory factory);

    void show(office::DialogId dialog) override;
    // The findings window FindingsDialog: one at a time, modeless; a new list replaces the shown one.
    void showFindings(const QString& title, const office::Findings& findings) override;
    // The findings as a modal question before a report: 继续生成 (true) or 取消. An open findings
    // window closes; the question shows where it was.
    bool confirmReport(const office::Findings& findings) override;
    QWidget* findingsWindow() const { return m_findings.data(); }
    // The desktop's folder chooser, modal, starting in the user's home folder.
    QString chooseFolder(const QString& title) override;
    void close(office::DialogId dialog) override;
    bool isOpen(office::DialogId dialog) const override;

    // The open instance, or nullptr.
    QWidget* instance(office::DialogId dialog) const;
    // Closes every open dialog (at exit).
    void closeAll();

private:
    office::Environment* m_env = nullptr;
    std::map<office::DialogId, Factory> m_factories;
    std::map<office::DialogId, QPointer<QWidget>> m_open;
    QPointer<QWidget> m_findings;
};

} // namespace quvena::app
