// The toolbar's images and the logo on a screen of a scale factor of 2: drawn at the device
// pixels asked for, not a small image enlarged (which is blurred).
#include "app/CommandTable.h"
#include "app/ToolbarIcons.h"

#include <QIcon>
#include <QImage>

#include <gtest/gtest.h>

using namespace quvena;

namespace {

QImage argb(const QPixmap& pixmap) {
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST(ToolbarIcons, EveryImageIsDrawnAnewAtAScaleOfTwo) {
    for (const app::ToolbarButton& button : app::toolbarButtons()) {
        if (button.imageKey.isEmpty())
            continue;
        SCOPED_TRACE(button.imageKey.toStdString());
        const QIcon icon = app::toolbarIcon(button.imageKey);
        ASSERT_FALSE(icon.isNull());
        const QPixmap single = icon.pixmap(QSize(16, 16), 1.0);
        const QPixmap twice = icon.pixmap(QSize(16, 16), 2.0);
        EXPECT_EQ(single.size(), QSize(16, 16));
        EXPECT_EQ(twice.size(), QSize(32, 32));
        EXPECT_EQ(twice.devicePixelRatio(), 2.0);
        // Enlarged, the 16 × 16 image would repeat every pixel twice in each direction.
        EXPECT_NE(argb(twice), argb(single).scaled(32, 32, Qt::IgnoreAspectRatio, Qt::FastTransformation));
        EXPECT_EQ(argb(app::toolbarImage(button.imageKey)), argb(single));
    }
    EXPECT_TRUE(app::toolbarIcon(QStringLiteral("zhu")).isNull());
}

TEST(ToolbarIcons, TheLogoIsDrawnForTheScale) {
    const QPixmap logo = app::productLogo(64, 2.0);
    EXPECT_EQ(logo.size(), QSize(128, 128));
    EXPECT_EQ(logo.devicePixelRatio(), 2.0);
    // The red seal in its lower right, left of its character.
    const QColor seal = logo.toImage().pixelColor(66, 90);
    EXPECT_GT(seal.red(), 150);
    EXPECT_LT(seal.green(), 100);
    EXPECT_NE(argb(logo),
              argb(app::productLogo(64, 1.0)).scaled(128, 128, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

} // namespace
