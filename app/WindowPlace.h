#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// Where the user left the tool window, kept in the settings file ([window] ToolWindowPlace), so
// that it opens there again instead of over the office's formula bar at its fixed place.
namespace quvena::app {

// The saved place of the window's top-left corner, or the fallback when none is saved.
QPoint savedToolWindowPlace(const QPoint& fallback);
void saveToolWindowPlace(const QPoint& place);

// The top-left corner that keeps a window of this size wholly on one of the screens (their
// available areas): the one it overlaps most, else the first. A window on a screen stays put.
QPoint keptOnScreen(const QRect& window, const QList<QRect>& screens);

// Where a window of this size opens when no place is saved: at the lower right of the first
// screen's available area (the primary one), clear of the office's menus, toolbars and formula
// bar at the top of a maximised window, of its scroll bar and sidebar at the right, and of its
// sheet tabs and status bar at the bottom; wholly on that screen however small it is.
QPoint defaultToolWindowPlace(const QSize& window, const QList<QRect>& screens);

} // namespace quvena::app
