#pragma once

#include <QApplication>

namespace quvena::app {

// The desktop program's application object. A failure that escapes the handler of a button,
// timer or window event (an office that ended in the middle of a dialog's work, say) ends that
// event's work only, silently as a menu command ends: the program goes on, and the user's
// office, workbooks and documents stay as they are. Without it such a failure would end the
// program (an exception may not leave Qt's event loop).
class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace quvena::app
