#include "app/WindowPlace.h"

#include "office/Settings.h"

#include <QSettings>

#include <algorithm>

namespace quvena::app {
namespace {
const QString kPlaceKey = QStringLiteral("window/ToolWindowPlace");
}

QPoint savedToolWindowPlace(const QPoint& fallback) {
    const QSettings file(office::Settings::settingsFilePath(), QSettings::IniFormat);
    const QVariant saved = file.value(kPlaceKey);
    return saved.canConvert<QPoint>() && saved.isValid() ? saved.toPoint() : fallback;
}

void saveToolWindowPlace(const QPoint& place) {
    QSettings file(office::Settings::settingsFilePath(), QSettings::IniFormat);
    file.setValue(kPlaceKey, place);
}

QPoint keptOnScreen(const QRect& window, const QList<QRect>& screens) {
    if (screens.isEmpty())
        return window.topLeft();
    const QRect* best = &screens.front();
    // Starts below zero so that the first screen is taken even without any overlap; on a tie the
    // earlier screen stays.
    qint64 bestArea = -1;
    for (const QRect& screen : screens) {
        const QRect overlap = screen.intersected(window);
        const qint64 area = overlap.isEmpty() ? 0 : qint64(overlap.width()) * overlap.height();
        if (area > bestArea) {
            bestArea = area;
            best = &screen;
        }
    }
    // right() is the last pixel inside, hence the + 1: on a screen from 0 to 1919, a window 300
    // wide at 1800 moves to 1620. The inner max keeps the bounds in order for a window wider than
    // the screen, which then starts at the left edge.
    const int x = std::clamp(window.left(), best->left(), std::max(best->left(), best->right() + 1 - window.width()));
    const int y = std::clamp(window.top(), best->top(), std::max(best->top(), best->bottom() + 1 - window.height()));
    return {x, y};
}

// The margins keep the window off the office's bars at the right and bottom edges of a maximised
// window (its vertical scroll bar and sidebar tabs are about 65 pixels wide; the sheet tabs and
// the status bar about 55 high) and leave room for the window manager's frame, which is not
// known before the window first shows.
QPoint defaultToolWindowPlace(const QSize& window, const QList<QRect>& screens) {
    constexpr int kRightMargin = 80;
    constexpr int kBottomMargin = 96;
    if (screens.isEmpty())
        return {};
    const QRect& screen = screens.front();
    const QPoint lowerRight(screen.right() + 1 - window.width() - kRightMargin,
                            screen.bottom() + 1 - window.height() - kBottomMargin);
    return keptOnScreen(QRect(lowerRight, window), {screen});
}

} // namespace quvena::app
