#pragma once

#include <QString>

namespace quvena::office::lo {

// The desktop program's pipe name is easy to guess, so another account could create its socket
// first. A pipe found taken is then replaced by a fresh name that nobody can guess, remembered in
// a file that only this user can write, so that the next start of the program finds the same
// office again; a name taken later is replaced the same way.

// $XDG_RUNTIME_DIR/quvena/office-pipe, or without a usable XDG_RUNTIME_DIR
// $XDG_STATE_HOME/quvena/office-pipe (~/.local/state/quvena/office-pipe). The folder is made
// when missing; empty when no folder of this user's own, closed to others, can be had.
QString officePipeNameFile();
// $XDG_STATE_HOME/quvena/started-offices (~/.local/state/quvena/started-offices): it outlives the
// session, as the offices it notes may. Empty as above.
QString startedOfficesFile();

// The name remembered in the file when the file is this user's own and holds one of our names;
// otherwise the fallback.
QString rememberedPipeName(const QString& file, const QString& fallback);

// A fresh name, remembered in the file; empty when it cannot be remembered.
QString rememberNewPipeName(const QString& file);

} // namespace quvena::office::lo
