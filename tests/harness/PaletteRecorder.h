#pragma once

#include <QProxyStyle>
#include <QSet>

namespace harness {

// A style that notes the palette object of every complex control and every button panel it is asked to
// draw: the drawings the style keeps in Qt's picture cache, under the key of that object. Put it under the
// style to be watched; the controls' own style's nested drawings reach it as well.
class PaletteRecorder final : public QProxyStyle {
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

    // The keys of the palette objects drawn with since the last clear.
    mutable QSet<qint64> keys;
};

} // namespace harness
