#pragma once

namespace quvena::app {

// What the desktop program sets on its application object before the first window: its name,
// and no display name (Qt would append one to every window title, and the titles are exactly
// the windows' own). The program ends when the user confirms the exit or leaves the start-up
// dialog, not merely because its last window closed (the start-up dialog closes before the
// tool window opens). Qt's own texts are Simplified Chinese (its zh_CN translations).
void setUpApplication();

} // namespace quvena::app
