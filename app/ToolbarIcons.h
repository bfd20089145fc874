#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace quvena::app {

// The 16 × 16 toolbar images, drawn by the program itself, looked up by image key (the keys
// of the toolbar table). An unknown or empty key gives a null icon.
QIcon toolbarIcon(const QString& imageKey);
// The 16 × 16 image of a key; a null pixmap for an unknown key.
QPixmap toolbarImage(const QString& imageKey);

// The product logo of the About box and the start-up dialog, size × size pixels.
QPixmap productLogo(int size);

} // namespace quvena::app
