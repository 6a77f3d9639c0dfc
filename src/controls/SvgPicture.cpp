#include "controls/SvgPicture.h"

#include <QPainter>
#include <QSvgRenderer>

namespace controls {

QSize svgSize(const QString &file) {
    return QSvgRenderer(file).defaultSize();
}

QPixmap svgPicture(const QString &file, qreal pixelRatio, QSize size) {
    QSvgRenderer renderer(file);
    if (!size.isValid())
        size = renderer.defaultSize();
    // Drawn onto the device pixels themselves: a picture scaled up after drawing would be blurred.
    QPixmap pixmap(size * pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    renderer.render(&painter);
    painter.end();
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

} // namespace controls
