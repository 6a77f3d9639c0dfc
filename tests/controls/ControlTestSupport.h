#pragma once

#include <QColor>
#include <QImage>
#include <QPalette>
#include <QPoint>

class QWidget;

namespace controls_test {

// A palette whose roles all differ, so a pixel tells which role drew it.
QPalette distinctPalette();

// What the widget shows, at one image pixel per widget pixel.
QImage shot(QWidget &widget);

// Sends a mouse move with the given buttons held (QTest's move carries no buttons).
void moveMouse(QWidget &widget, QPoint at, Qt::MouseButtons held);

// True when the image holds `part` with its upper left corner at `corner`.
bool containsAt(const QImage &image, const QImage &part, QPoint corner);

} // namespace controls_test
