/*
 * Closes a dialog through the host while the host reports its id as open, otherwise directly.
 */
#include "app/tools/DialogRelease.h"

#include "ports/Environment.h"

#include <QWidget>

namespace quvena::app {

void closeAndRelease(QWidget* dialog, office::Environment& env, office::DialogId id) {
    if (env.dialogs.isOpen(id))
        env.dialogs.close(id);
    else
        dialog->close();
}

} // namespace quvena::app
