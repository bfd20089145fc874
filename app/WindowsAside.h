#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

namespace quvena::app {

// While the office shows a view that the user works in alone (its print preview fills the
// workbook's window, with its own buttons), the program's windows keep out of its way: every
// shown window of the program is hidden for the object's lifetime and shown again afterwards,
// where it was. The tool window, always on top, would otherwise cover the preview's buttons and
// ignore clicks until the preview ends.
class WindowsAside {
public:
    WindowsAside();
    ~WindowsAside();
    WindowsAside(const WindowsAside&) = delete;
    WindowsAside& operator=(const WindowsAside&) = delete;

private:
    QList<QPointer<QWidget>> m_hidden;
};

} // namespace quvena::app
