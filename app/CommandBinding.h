#pragma once

#include "app/CommandTable.h"

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

using CommandProcedure = void (*)(office::Environment&);

// The procedure a command id runs; nullptr for None and for the commands the tool window
// carries out itself (OpenMainMenu, Help, ExitProgram).
CommandProcedure commandProcedure(CommandId command);

} // namespace quvena::app
