/*
 * Draws the toolbar pictures and the product logo with QPainter, so no image files are needed.
 * toolbarImage() looks a key up in kDrawings and runs the function found there on a transparent 16
 * by 16 pixmap; toolbarIcon() wraps the result. The drawing functions share one painter with their
 * helpers, which leave their own pen and brush set, so each caller sets what it needs afterwards.
 * productLogo() stands apart and scales to the size asked for.
 */
#include "app/ToolbarIcons.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <utility>

namespace quvena::app {
namespace {

using Drawing = void (*)(QPainter&);

const QColor kInk(40, 40, 40);
const QColor kPaper(255, 255, 255);
const QColor kBlue(30, 90, 180);
const QColor kGreen(40, 140, 60);
const QColor kRed(200, 40, 40);
const QColor kYellow(235, 190, 60);

// Outlines a page whose top right corner is cut by 4 pixels, then draws the two edges of the fold
// inside the cut. Width and height must be larger than 4 for the shape to hold.
void drawPage(QPainter& p, int x, int y, int w, int h) {
    QPainterPath page;
    page.moveTo(x, y);
    page.lineTo(x + w - 4, y);
    page.lineTo(x + w, y + 4);
    page.lineTo(x + w, y + h);
    page.lineTo(x, y + h);
    page.closeSubpath();
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawPath(page);
    p.drawLine(QPointF(x + w - 4, y), QPointF(x + w - 4, y + 4));
    p.drawLine(QPointF(x + w - 4, y + 4), QPointF(x + w, y + 4));
}

void drawNew(QPainter& p) {
    // The page ends at x = 13, so the cross from 11 to 15 lies over its right edge.
    drawPage(p, 3, 1, 10, 14);
    p.setPen(QPen(kYellow, 2));
    p.drawLine(11, 9, 15, 13);
    p.drawLine(15, 9, 11, 13);
}

void drawOpen(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kYellow);
    p.drawRect(QRectF(1.5, 4.5, 12, 9));
    p.setBrush(QColor(250, 220, 120));
    // Drawn after the back of the folder, so the lighter front covers its lower part.
    QPolygonF flap{{1.5, 13.5}, {4.5, 7.5}, {15.5, 7.5}, {13.5, 13.5}};
    p.drawPolygon(flap);
    p.drawLine(QPointF(2, 4.5), QPointF(4, 2.5));
    p.drawLine(QPointF(4, 2.5), QPointF(7, 2.5));
    p.drawLine(QPointF(7, 2.5), QPointF(8, 4.5));
}

void drawCopy(QPainter& p) {
    drawPage(p, 1, 1, 9, 10);
    // The second page is filled, so it hides the corner of the first where they overlap and looks
    // as if it lay on top.
    drawPage(p, 6, 5, 9, 10);
}

void drawList(QPainter& p, const QColor& bullet) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 13, 13));
    for (int row = 0; row < 3; ++row) {
        // Gives 4.5, 8 and 11.5 for the three rows; the bullet, 2 pixels high, starts one above to
        // be centred on its line.
        const qreal y = 4.5 + row * 3.5;
        p.fillRect(QRectF(3.5, y - 1, 2, 2), bullet);
        p.drawLine(QPointF(7, y), QPointF(12.5, y));
    }
}

void drawTypeChoice(QPainter& p) {
    // The list goes first so that the tick is painted over it. drawList leaves a thin ink pen
    // behind, hence the new pen.
    drawList(p, kBlue);
    p.setPen(QPen(kGreen, 2));
    p.drawLine(QPointF(8, 11), QPointF(10.5, 14));
    p.drawLine(QPointF(10.5, 14), QPointF(15, 8));
}

void drawSheetTable(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 2.5, 13, 11));
    // The header tint is filled before the grid lines, which would otherwise be partly painted
    // over. It starts half a pixel inside the frame.
    p.fillRect(QRectF(2, 3, 12, 3), QColor(170, 200, 235));
    for (qreal y : {6.5, 9.5})
        p.drawLine(QPointF(1.5, y), QPointF(14.5, y));
    for (qreal x : {5.5, 10.5})
        p.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
}

void drawDelete(QPainter& p) {
    // Round caps reach half the pen width past the end points, so the cross covers about 2.75 to
    // 13.25 and still fits the 16 pixels.
    p.setPen(QPen(kRed, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(4, 4, 12, 12);
    p.drawLine(12, 4, 4, 12);
}

void drawAddRow(QPainter& p) {
    drawSheetTable(p);
    p.setPen(QPen(kGreen, 2));
    // The two strokes cross at (12, 12), over the lower right cell of the table.
    p.drawLine(QPointF(12, 9), QPointF(12, 15));
    p.drawLine(QPointF(9, 12), QPointF(15, 12));
}

void drawRemoveRow(QPainter& p) {
    drawSheetTable(p);
    p.setPen(QPen(kRed, 2));
    // The same stroke as the horizontal one in drawAddRow(), so the two icons differ only by the
    // upright and the colour.
    p.drawLine(QPointF(9, 12), QPointF(15, 12));
}

void drawColumnWidth(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(3.5, 1), QPointF(3.5, 15));
    p.drawLine(QPointF(12.5, 1), QPointF(12.5, 15));
    p.setPen(QPen(kBlue, 1.5));
    p.drawLine(QPointF(5, 8), QPointF(11, 8));
    // The blue pen is still set here and outlines the arrowheads too. Their tips at 4.5 and 11.5
    // stay between the two column lines.
    p.setBrush(kBlue);
    p.drawPolygon(QPolygonF{{4.5, 8}, {7, 5.5}, {7, 10.5}});
    p.drawPolygon(QPolygonF{{11.5, 8}, {9, 5.5}, {9, 10.5}});
}

void drawSerialNumbers(QPainter& p) {
    QFont font = p.font();
    // A size in pixels keeps the digit inside its 8 by 8 box whatever the resolution of the
    // screen; a point size would grow with it.
    font.setPixelSize(7);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kBlue);
    p.drawText(QRectF(0, 0, 8, 8), Qt::AlignCenter, QStringLiteral("1"));
    p.drawText(QRectF(0, 8, 8, 8), Qt::AlignCenter, QStringLiteral("2"));
    p.setPen(QPen(kInk, 1));
    p.drawLine(QPointF(9, 4.5), QPointF(15, 4.5));
    p.drawLine(QPointF(9, 11.5), QPointF(15, 11.5));
}

void drawMainMenu(QPainter& p) {
    p.setPen(QPen(kInk, 1));
    p.setBrush(kPaper);
    p.drawRect(QRectF(2.5, 1.5, 11, 13));
    p.fillRect(QRectF(3, 2, 10, 2.5), kBlue);
    p.setPen(QPen(kInk, 1.2));
    for (qreal y : {7.0, 9.5, 12.0})
        p.drawLine(QPointF(4.5, y), QPointF(11.5, y));
}

void drawJump(QPainter& p, const QColor& color) {
    QPainterPath arc;
    arc.moveTo(2, 13);
    arc.cubicTo(2, 4, 9, 3, 12, 6);
    p.setPen(QPen(color, 2, Qt::SolidLine, Qt::RoundCap));
    // The arc is an open path, and a brush would fill the area between it and its chord.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    // Without a pen the arrowhead keeps its exact corners; the 2 pixel pen of the arc would make
    // it larger.
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawPolygon(QPolygonF{{15, 9}, {9, 9.5}, {14, 3}});
}

void drawQuickJump(QPainter& p) {
    drawJump(p, kBlue);
}
void drawQuickJumpAlt(QPainter& p) {
    drawJump(p, kGreen);
}

void drawHelp(QPainter& p) {
    p.setPen(QPen(kBlue.darker(120), 1));
    p.setBrush(kBlue);
    p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    // Text takes its colour from the pen, not the brush. The letter is centred in the same
    // rectangle as the disc.
    p.setPen(kPaper);
    p.drawText(QRectF(1.5, 1.5, 13, 13), Qt::AlignCenter, QStringLiteral("?"));
}

// The keys are matched exactly, including case. The count must agree with the entries: one too
// large leaves an empty pair with a null function at the end, which an empty key would match and
// call.
const std::array<std::pair<const char*, Drawing>, 14> kDrawings{{
    {"New", &drawNew},
    {"Open", &drawOpen},
    {"Copy", &drawCopy},
    {"kstz1", &drawTypeChoice},
    {"mxb", &drawSheetTable},
    {"sc", &drawDelete},
    {"tjys", &drawAddRow},
    {"scxj", &drawRemoveRow},
    {"sdlk", &drawColumnWidth},
    {"tcxh", &drawSerialNumbers},
    {"han", &drawMainMenu},
    {"kuaisutiaozhuan", &drawQuickJumpAlt},
    {"bangzhu", &drawHelp},
    {"xxzz", &drawQuickJump},
}};

} // namespace

// The search is linear and stops at the first match. An unknown key gives a null pixmap.
QPixmap toolbarImage(const QString& imageKey) {
    for (const auto& [key, drawing] : kDrawings) {
        if (imageKey != QLatin1String(key))
            continue;
        QPixmap image(16, 16);
        // A new pixmap has undefined contents, so it is cleared before anything is drawn on it.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        drawing(painter);
        return image;
    }
    return {};
}

QIcon toolbarIcon(const QString& imageKey) {
    const QPixmap image = toolbarImage(imageKey);
    return image.isNull() ? QIcon() : QIcon(image);
}

QPixmap productLogo(int size) {
    QPixmap logo(size, size);
    logo.fill(Qt::transparent);
    QPainter p(&logo);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing below is laid out on a 64 by 64 grid. At size 72 the factor is 1.125, and the
    // seal, 30 units wide, becomes 33.75 pixels. The decimal divisor matters: whole-number
    // division would give 1.
    p.scale(size / 64.0, size / 64.0);
    // A ledger page with a seal: the verified capital.
    p.setPen(QPen(kInk, 1.5));
    p.setBrush(kPaper);
    p.drawRoundedRect(QRectF(8, 4, 40, 52), 3, 3);
    p.setPen(QPen(QColor(150, 170, 200), 1.5));
    for (int row = 0; row < 6; ++row)
        p.drawLine(QPointF(14, 14 + row * 6), QPointF(42, 14 + row * 6));
    p.setPen(QPen(kRed.darker(110), 2));
    // Slightly transparent, so the ends of the ledger lines under the seal show faintly through.
    // The seal must therefore follow the lines.
    p.setBrush(QColor(210, 50, 50, 230));
    p.drawEllipse(QRectF(30, 30, 30, 30));
    QFont font = p.font();
    font.setPixelSize(17);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kPaper);
    p.drawText(QRectF(30, 30, 30, 30), Qt::AlignCenter, QStringLiteral("验"));
    return logo;
}

} // namespace quvena::app
