#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quvena::app {

// The toolbar images, drawings (SVG, app/icons/) looked up by image key (the keys of the
// toolbar table): an icon draws its image anew at every size and scale it is shown at, so that
// it is as sharp at a scale factor of 2 as at 1. An unknown or empty key gives a null icon.
QIcon toolbarIcon(const QString& imageKey);
// The 16 × 16 image of a key; a null pixmap for an unknown key.
QPixmap toolbarImage(const QString& imageKey);

// The product logo of the About box and the start-up dialog, size × size pixels drawn for the
// scale (device pixels per pixel); without one, for the finest screen of the desktop.
QPixmap productLogo(int size, qreal scale);
QPixmap productLogo(int size);

} // namespace quvena::app
