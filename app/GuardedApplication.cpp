/*
 * Passes events on to Qt's own delivery and turns an exception that escapes it into a logged
 * warning, reporting the event as not handled.
 */
#include "app/GuardedApplication.h"

#include <QtGlobal>

#include <exception>

namespace quvena::app {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        qWarning("Quvena: an event's work ended early: %s", error.what());
    } catch (...) {
        qWarning("Quvena: an event's work ended early on an unknown failure");
    }
    return false;
}

} // namespace quvena::app
