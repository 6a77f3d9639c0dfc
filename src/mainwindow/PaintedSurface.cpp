/*
 * Keeps an offscreen image the size of the widget, in device pixels, and draws it at the widget's
 * origin on each of the widget's paint events through an event filter. repaint only schedules that
 * update; nothing is drawn until the next paint event.
 */
#include "mainwindow/PaintedSurface.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

PaintedSurface::PaintedSurface(QWidget &widget, QSize atLeast) : QObject(&widget), m_widget(widget) {
    const qreal ratio = widget.devicePixelRatioF();
    m_image = QImage(widget.size().expandedTo(atLeast) * ratio, QImage::Format_ARGB32_Premultiplied);
    m_image.setDevicePixelRatio(ratio);
    m_image.fill(Qt::transparent);
    widget.installEventFilter(this);
}

void PaintedSurface::repaint() {
    m_widget.update();
}

bool PaintedSurface::eventFilter(QObject *watched, QEvent *event) {
    if (watched == &m_widget && event->type() == QEvent::Paint) {
        QPainter painter(&m_widget);
        painter.drawImage(QPoint(0, 0), m_image);
    }
    return QObject::eventFilter(watched, event);
}
