#include "app/ShellCommands.h"

#include "office/DialogHost.h"
#include "office/Environment.h"

namespace quvena::app {

void ShowAbout(office::Environment& env) {
    env.dialogs.show(office::DialogId::About);
}

} // namespace quvena::app
