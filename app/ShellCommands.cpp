/*
 * Passes the About command on to the dialog host of the environment.
 */
#include "app/ShellCommands.h"

#include "ports/DialogHost.h"
#include "ports/Environment.h"

namespace quvena::app {

void ShowAbout(office::Environment& env) {
    env.dialogs.show(office::DialogId::About);
}

} // namespace quvena::app
