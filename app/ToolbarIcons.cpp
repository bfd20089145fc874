#include "app/ToolbarIcons.h"

#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QSvgRenderer>

#include <array>
#include <utility>

namespace quvena::app {
namespace {

// The image key of the toolbar table and the drawing of it (app/icons/*.svg).
const std::array<std::pair<const char*, const char*>, 14> kImages{{
    {"New", "new"},
    {"Open", "open"},
    {"Copy", "copy"},
    {"kstz1", "type-choice"},
    {"mxb", "sheet-table"},
    {"sc", "delete"},
    {"tjys", "add-row"},
    {"scxj", "remove-row"},
    {"sdlk", "column-width"},
    {"tcxh", "serial-numbers"},
    {"han", "main-menu"},
    {"kuaisutiaozhuan", "quick-jump-alt"},
    {"bangzhu", "help"},
    {"xxzz", "quick-jump"},
}};

QString drawingFile(const char* name) {
    return QStringLiteral(":/quvena/icons/%1.svg").arg(QLatin1String(name));
}

QString imageFile(const QString& imageKey) {
    for (const auto& [key, name] : kImages)
        if (imageKey == QLatin1String(key))
            return drawingFile(name);
    return {};
}

// The drawing at size device pixels, transparent around it.
QPixmap render(const QString& file, const QSize& size) {
    QPixmap image(size);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(file);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return image;
}

// An icon drawn anew for every size it is shown at: at a scale factor of 2 the toolbar asks for
// 32 × 32 device pixels and gets the drawing at that size, not a 16 × 16 image enlarged.
class DrawingIconEngine : public QIconEngine {
public:
    explicit DrawingIconEngine(QString file) : m_file(std::move(file)) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
        QPixmap image = pixmap(rect.size() * scale, mode, state);
        image.setDevicePixelRatio(scale);
        painter->drawPixmap(rect, image);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        QPixmap image = render(m_file, size);
        if (mode == QIcon::Disabled) {
            // Greyed as the style greys a disabled button's image: its alpha kept, its colour gone.
            QImage grey = image.toImage().convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < grey.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
                for (int x = 0; x < grey.width(); ++x) {
                    const int level = 128 + qGray(line[x]) / 3;
                    line[x] = qRgba(level, level, level, qAlpha(line[x]) / 2);
                }
            }
            image = QPixmap::fromImage(grey);
        }
        return image;
    }

    // Qt asks for the device pixels (size) of a pixmap shown at the scale.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QPixmap image = pixmap(size, mode, state);
        image.setDevicePixelRatio(scale);
        return image;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new DrawingIconEngine(m_file); }
    QString key() const override { return QStringLiteral("quvena-drawing"); }

private:
    QString m_file;
};

} // namespace

QPixmap toolbarImage(const QString& imageKey) {
    const QString file = imageFile(imageKey);
    return file.isEmpty() ? QPixmap() : render(file, QSize(16, 16));
}

QIcon toolbarIcon(const QString& imageKey) {
    const QString file = imageFile(imageKey);
    return file.isEmpty() ? QIcon() : QIcon(new DrawingIconEngine(file));
}

QPixmap productLogo(int size, qreal scale) {
    QPixmap logo = render(drawingFile("logo"), QSize(size, size) * scale);
    logo.setDevicePixelRatio(scale);
    return logo;
}

QPixmap productLogo(int size) {
    // The finest screen the program may show on (a dialog may move there).
    return productLogo(size, qApp ? qApp->devicePixelRatio() : 1.0);
}

} // namespace quvena::app
