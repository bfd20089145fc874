/*
 * Restores, shows, raises and activates a window; null is ignored.
 */
#include "app/BringToFront.h"

#include <QWidget>

namespace quvena::app {

void bringToFront(QWidget* window) {
    if (!window)
        return;
    // Clears the minimised bit alone, so a maximised window comes back maximised.
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace quvena::app
