#pragma once

class QWidget;

namespace quvena::app {

// Gives a top-level window an empty title as the window manager reads it. Qt never leaves a
// title empty on X11: it puts the program's name there instead. Elsewhere the window keeps its
// (empty) Qt title. The window gets its native window now.
void showEmptyNativeTitle(QWidget* window);

} // namespace quvena::app
