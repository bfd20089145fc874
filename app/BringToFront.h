#pragma once

class QWidget;

namespace quvena::app {

// Shows the window again where the user minimised it, raises it above the others and makes it
// the active window (a second start of the program asks for this).
void bringToFront(QWidget* window);

} // namespace quvena::app
