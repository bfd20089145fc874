#pragma once

namespace quvena::app {

// Whether the desktop that the tool window would show on can be reached: an X display that
// accepts a connection, or a Wayland display named for a platform that may take it. Qt ends
// the program with an abort where it cannot open its platform; the program asks first.
bool desktopDisplayReachable();

// Says on standard error, in Chinese, that no desktop can be reached and how the command line
// is used instead.
void reportNoDesktopDisplay();

} // namespace quvena::app
