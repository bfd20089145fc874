#pragma once

#include "office/DialogHost.h"

#include <QPointer>
#include <QWidget>

#include <map>

namespace quvena::office {
struct Environment;
}

namespace quvena::testing {

// The dialog host of the tool window, as far as the workbook tools need it, with the same rules:
// a dialog is built by its factory when none is open, asking again brings the open one
// forward; a dialog is open while it shows; close() hides it and deletes it once the handler
// that asked is done. A dialog closed through its frame deletes itself.
class TestDialogHost : public office::DialogHost {
public:
    // The environment is set after construction, since it refers to the host.
    void setEnvironment(office::Environment* env) { m_env = env; }

    void show(office::DialogId dialog) override;
    void close(office::DialogId dialog) override;
    bool isOpen(office::DialogId dialog) const override;
    // How many dialogs the factories have built.
    int built() const { return m_built; }

private:
    QWidget* instance(office::DialogId dialog) const;

    office::Environment* m_env = nullptr;
    std::map<office::DialogId, QPointer<QWidget>> m_open;
    int m_built = 0;
};

} // namespace quvena::testing
