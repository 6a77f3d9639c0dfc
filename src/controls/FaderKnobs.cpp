#include "controls/FaderKnobs.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

// The artwork lives in a static library, whose resources must be registered by hand.
static void registerArtwork() {
    Q_INIT_RESOURCE(controls);
}

namespace FaderKnobs {

namespace {

// Indicator colours of the eight big knobs: white, red, amber, green, blue, orange, violet, black.
constexpr const char *indicatorColours[colourCount] = {"#f4f4f4", "#e03c31", "#f0b429", "#35a853",
                                                       "#2f74d0", "#ef7d22", "#9251ac", "#101010"};

QByteArray artwork(const QString &name) {
    static const bool registered = (registerArtwork(), true);
    Q_UNUSED(registered);
    QFile file(QStringLiteral(":/controls/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QSize oriented(QSize upright, Qt::Orientation orientation) {
    return orientation == Qt::Vertical ? upright : upright.transposed();
}

// Renders the upright viewBox part that fits the upright size, one artwork pixel to one control pixel.
QImage render(const QByteArray &svg, QSize upright, Qt::Orientation orientation, qreal pixelRatio) {
    const QSize size = oriented(upright, orientation);
    QImage image((QSizeF(size) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::transparent);

    QSvgRenderer renderer(svg);
    renderer.setViewBox(QRectF(QPointF(0, 0), QSizeF(upright)));
    QPainter painter(&image);
    if (orientation == Qt::Horizontal)
        painter.setTransform(QTransform(0, 1, 1, 0, 0, 0));
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(upright)));
    return image;
}

} // namespace

QSize bigKnobSize(int colour, Qt::Orientation orientation) {
    // The last colour's artwork leaves out the shadow row below the cap.
    return oriented(QSize(20, colour == colourCount - 1 ? 30 : 31), orientation);
}

QImage bigKnob(int colour, Qt::Orientation orientation, qreal pixelRatio) {
    colour = std::clamp(colour, 0, colourCount - 1);
    QByteArray svg = artwork(QStringLiteral("knob-big.svg"));
    svg.replace("#ff00ff", indicatorColours[colour]);
    return render(svg, bigKnobSize(colour, Qt::Vertical), orientation, pixelRatio);
}

QSize smallKnobSize(Qt::Orientation orientation) {
    return oriented(QSize(20, 9), orientation);
}

QImage smallKnob(Qt::Orientation orientation, qreal pixelRatio) {
    return render(artwork(QStringLiteral("knob-small.svg")), smallKnobSize(Qt::Vertical), orientation,
                  pixelRatio);
}

} // namespace FaderKnobs
