#pragma once

#include <QImage>
#include <QObject>

class QWidget;

// A picture that a widget keeps of what was drawn on it, painted under its children whenever the widget
// repaints, so drawings survive covering and repainting. The image is in device pixels and starts
// transparent: where nothing was drawn the widget's own background shows.
class PaintedSurface : public QObject {
public:
    // Covers the widget's area at its size now, or at least the given size (in the widget's units).
    PaintedSurface(QWidget &widget, QSize atLeast = {});

    QImage &image() { return m_image; }
    [[nodiscard]] qreal pixelRatio() const { return m_image.devicePixelRatio(); }
    // Shows the image's current content.
    void repaint();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget &m_widget;
    QImage m_image;
};
