#pragma once

#include <QUrl>

namespace quvena::app {

// Opens the file or page with the desktop's program for it and says whether one took it.
// xdg-open is asked where it is installed, and its answer awaited for a while: it ends with a
// failure status where the desktop has no program for the file (no browser), and the caller can
// then show it another way. A program that xdg-open keeps running in the foreground (a browser
// it started) is left running: once the wait is over, the file counts as opened. Without
// xdg-open, Qt's own way for the desktop is used.
bool openWithDesktop(const QUrl& url, int answerWithinMs = 5000);

} // namespace quvena::app
