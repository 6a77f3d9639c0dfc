/*
 * Helpers the control tests share for drawing and mouse input: a fixed palette that makes drawn
 * colours predictable, a grab of a widget as 32-bit RGB, a mouse move that carries held buttons,
 * and an exact pixel-by-pixel search for a picture at one spot. shot and containsAt both bring
 * images to Format_RGB32, so their pixels compare as plain equal values.
 */
#include "ControlTestSupport.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace controls_test {

QPalette distinctPalette() {
    QPalette palette;
    // The same colours go into all three groups, so a widget draws alike whether its window is
    // active, inactive or disabled; only disabled text differs, and it is set after the loop.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
        palette.setColor(group, QPalette::ButtonText, QColor(0x00, 0x00, 0xA0));
        palette.setColor(group, QPalette::Light, QColor(0xFF, 0xFF, 0xFF));
        palette.setColor(group, QPalette::Midlight, QColor(0xE0, 0xE0, 0xE0));
        palette.setColor(group, QPalette::Dark, QColor(0x80, 0x80, 0x80));
        palette.setColor(group, QPalette::Shadow, QColor(0x10, 0x10, 0x10));
        palette.setColor(group, QPalette::Highlight, QColor(0x20, 0x60, 0xC0));
        palette.setColor(group, QPalette::Base, QColor(0xFF, 0xFF, 0xF0));
        palette.setColor(group, QPalette::Text, QColor(0x30, 0x30, 0x30));
    }
    palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0xA0, 0x00, 0x00));
    return palette;
}

QImage shot(QWidget &widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

void moveMouse(QWidget &widget, QPoint at, Qt::MouseButtons held) {
    // The event's own button is NoButton, as for any move; the held buttons travel in the buttons
    // argument.
    QMouseEvent event(QEvent::MouseMove, QPointF(at), QPointF(widget.mapToGlobal(at)), Qt::NoButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(&widget, &event);
}

bool containsAt(const QImage &image, const QImage &part, QPoint corner) {
    const QImage wanted = part.convertToFormat(QImage::Format_RGB32);
    // This bounds check comes first so pixel() is never asked for a point outside the image.
    if (corner.x() < 0 || corner.y() < 0 || corner.x() + wanted.width() > image.width() ||
        corner.y() + wanted.height() > image.height())
        return false;
    for (int y = 0; y < wanted.height(); ++y)
        for (int x = 0; x < wanted.width(); ++x)
            if (image.pixel(corner.x() + x, corner.y() + y) != wanted.pixel(x, y))
                return false;
    return true;
}

} // namespace controls_test
