/*
 * Ties Escape to a window's close() through a shortcut that the window owns and that works while
 * the window is active.
 */
#include "app/CloseOnEscape.h"

#include <QShortcut>
#include <QWidget>

namespace quvena::app {

void closeOnEscape(QWidget* dialog) {
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), dialog);
    escape->setObjectName(QStringLiteral("Escape"));
    escape->setContext(Qt::WindowShortcut);
    QObject::connect(escape, &QShortcut::activated, dialog, &QWidget::close);
}

} // namespace quvena::app
