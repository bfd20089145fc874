#pragma once

#include "app/CommandTable.h"

#include <functional>

namespace quvena::office {
struct Environment;
}

namespace quvena::app {

using CommandProcedure = std::function<void(office::Environment&)>;

// The procedure a command runs; empty for None and for the commands the tool window carries
// out itself (OpenMainMenu, Help, ExitProgram). RunReport runs the command's report row and
// WriteFormulas its formula writer.
CommandProcedure commandProcedure(const Command& command);

} // namespace quvena::app
