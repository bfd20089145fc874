#pragma once

class QWidget;

namespace quvena::app {

// Shows a window of the program again and makes it the active one, in front, after the user has
// worked in the office's window meanwhile (its print preview, which the window handed over to):
// the window comes back as the answer to the user's last click there. A window manager that
// prevents focus stealing compares the request's time with the user's latest input, and the
// program has seen no input since it handed over; so the request carries the X server's time of
// now. Elsewhere (no X11) the window is shown, raised and activated as usual.
void returnToFront(QWidget* window);

} // namespace quvena::app
