/*
 * Writes two static QApplication settings, which windows and the event loop read later.
 */
#include "app/ApplicationSetup.h"

#include <QApplication>

namespace quvena::app {

void setUpApplication() {
    QApplication::setApplicationName(QStringLiteral("Quvena"));
    QApplication::setQuitOnLastWindowClosed(false);
}

} // namespace quvena::app
