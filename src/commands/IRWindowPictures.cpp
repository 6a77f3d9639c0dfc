/*
 * Draws the IR code manager's pictures in code instead of loading them. Each public function hands
 * a lambda to drawn, which makes a transparent, antialiased pixmap of size × pixelRatio device
 * pixels with that ratio set, so every lambda paints in logical coordinates: 0 to 15 for row
 * pictures and 0 to 32 for status pictures. The shared colours and the pen, digit and arrow
 * helpers keep the pictures alike.
 */
#include "commands/IRWindowPictures.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

namespace irwindow {

namespace {

const QColor green(0, 150, 60);
const QColor red(210, 30, 30);
const QColor orange(235, 140, 0);
const QColor slate(60, 70, 90);
const QColor teal(26, 169, 160);

// With size 15 and pixelRatio 2, the pixmap holds 30 by 30 device pixels but reports 15 by 15
// logical pixels, so neither the drawing code nor the layout has to handle the ratio.
QPixmap drawn(int size, qreal pixelRatio, const std::function<void(QPainter &)> &draw) {
    QPixmap pixmap(QSize(size, size) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    return pixmap;
}

// Round caps and joins give the short strokes of these small marks rounded ends and corners.
QPen pen(const QColor &colour, qreal width) {
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Writes "101" in 6-pixel text across the lower band of a row picture, from y 9 to 15. The pencil
// or read arrow is drawn above it.
void binaryDigits(QPainter &painter) {
    QFont font = painter.font();
    font.setPixelSize(6);
    painter.setFont(font);
    painter.setPen(slate);
    painter.drawText(QRectF(0, 9, 15, 6), Qt::AlignCenter, QStringLiteral("101"));
}

// Draws the line, then a head of two strokes from the tip, each going back 3.5 units along the
// unit direction and 3 units to one side along the normal. For example, from (2, 7.5) to (13, 7.5)
// the direction is (1, 0), and the head ends at (9.5, 10.5) and (9.5, 4.5). from and to must
// differ, because their distance is the divisor.
void arrow(QPainter &painter, const QColor &colour, QPointF from, QPointF to) {
    painter.setPen(pen(colour, 2));
    painter.drawLine(from, to);
    const QPointF direction = (to - from) / std::hypot(to.x() - from.x(), to.y() - from.y());
    const QPointF normal(-direction.y(), direction.x());
    painter.drawLine(to, to - 3.5 * direction + 3 * normal);
    painter.drawLine(to, to - 3.5 * direction - 3 * normal);
}

} // namespace

// Number 4, and any number outside 0 to 6, reaches the default case and gives a fully transparent
// picture.
QPixmap rowPicture(int number, qreal pixelRatio) {
    return drawn(RowPictureSize, pixelRatio, [number](QPainter &painter) {
        switch (number) {
        case 0:
            painter.setPen(pen(green, 2.2));
            painter.drawPolyline(QPolygonF({{2.5, 8}, {6, 11.5}, {12.5, 3.5}}));
            break;
        case 1:
            painter.setPen(pen(red, 2.2));
            painter.drawLine(QPointF(3.5, 3.5), QPointF(11.5, 11.5));
            painter.drawLine(QPointF(11.5, 3.5), QPointF(3.5, 11.5));
            break;
        case 2:
            arrow(painter, orange, {2, 7.5}, {13, 7.5});
            break;
        case 3: {
            QFont font = painter.font();
            font.setPixelSize(14);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(red);
            painter.drawText(QRectF(0, 0, 15, 15), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
        // Pencil: an orange shaft from (4, 8) up to (11, 1.5) and a thin slate tip down to (3, 9),
        // above the digits it writes.
        case 5:
            binaryDigits(painter);
            painter.setPen(pen(orange, 2));
            painter.drawLine(QPointF(4, 8), QPointF(11, 1.5));
            painter.setPen(pen(slate, 1));
            painter.drawLine(QPointF(3, 9), QPointF(4, 8));
            break;
        // A green arrow pointing down from (7.5, 1) to (7.5, 8), onto the digits.
        case 6:
            binaryDigits(painter);
            arrow(painter, green, {7.5, 1}, {7.5, 8});
            break;
        default:
            break;
        }
    });
}

// A yellow triangle with its apex at (16, 3) and its base along y 28 from x 2 to 30. The
// exclamation mark is a bar from y 11 to 19 plus a single point at y 24, drawn with a 3-wide
// round-capped pen so the point shows as a dot.
QPixmap warnPicture(qreal pixelRatio) {
    return drawn(StatusPictureSize, pixelRatio, [](QPainter &painter) {
        QPainterPath triangle;
        triangle.moveTo(16, 3);
        triangle.lineTo(30, 28);
        triangle.lineTo(2, 28);
        triangle.closeSubpath();
        painter.setPen(pen(QColor(120, 80, 0), 1.5));
        painter.setBrush(QColor(250, 200, 40));
        painter.drawPath(triangle);
        painter.setPen(pen(QColor(40, 30, 0), 3));
        painter.drawLine(QPointF(16, 11), QPointF(16, 19));
        painter.drawPoint(QPointF(16, 24));
    });
}

// A remote body 12 by 20 at (4, 10). Its button is bright red only in phase 2 and darker
// otherwise, and only phase 2 adds the beam, so any phase other than 2 draws as phase 1.
QPixmap clickPicture(int phase, qreal pixelRatio) {
    return drawn(StatusPictureSize, pixelRatio, [phase](QPainter &painter) {
        painter.setPen(pen(slate, 1));
        painter.setBrush(QColor(90, 100, 120));
        painter.drawRoundedRect(QRectF(4, 10, 12, 20), 3, 3);
        painter.setBrush(phase == 2 ? red : QColor(150, 40, 40));
        painter.drawEllipse(QPointF(10, 14), 2, 2);
        if (phase != 2)
            return;
        painter.setPen(pen(teal, 1.5));
        painter.setBrush(Qt::NoBrush);
        // With r at 5, 9 and 13 this draws three quarter circles around (10, 10), moved by (2, -2)
        // to (12, 8). Qt measures angles in sixteenths of a degree, so 90 * 16 spans the
        // upper-right quarter from 0 to 90 degrees.
        for (int r = 5; r <= 13; r += 4)
            painter.drawArc(QRectF(10 - r, 10 - r, 2 * r, 2 * r).translated(2, -2), 0, 90 * 16);
    });
}

} // namespace irwindow
