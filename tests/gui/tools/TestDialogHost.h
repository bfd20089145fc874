#pragma once

#include "office/DialogHost.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <map>

namespace quvena::office {
struct Environment;
}

namespace quvena::testing {

// The dialog host of the tool window, as far as the workbook tools need it: builds each dialog
// through its factory on the first request, brings the open instance forward on the next one,
// and unloads it on close. A dialog closed through its frame drops out by itself.
class TestDialogHost : public QObject, public office::DialogHost {
public:
    // The environment is set after construction, since it refers to the host.
    void setEnvironment(office::Environment* env) { m_env = env; }

    void show(office::DialogId dialog) override;
    void close(office::DialogId dialog) override;
    bool isOpen(office::DialogId dialog) const override;
    QWidget* widget(office::DialogId dialog) const;
    int built() const { return m_built; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    office::Environment* m_env = nullptr;
    std::map<office::DialogId, QPointer<QWidget>> m_open;
    int m_built = 0;
};

} // namespace quvena::testing
