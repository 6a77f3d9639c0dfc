/*
 * Records palette cache keys on the way through to the proxied style. drawPrimitive notes only
 * command-button panels that come with an option, drawComplexControl notes every complex control,
 * and both then draw as the base style would.
 */
#include "harness/PaletteRecorder.h"

#include <QStyleOption>

namespace harness {

void PaletteRecorder::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const {
    if (element == PE_PanelButtonCommand && option)
        keys.insert(option->palette.cacheKey());
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void PaletteRecorder::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                         QPainter *painter, const QWidget *widget) const {
    keys.insert(option->palette.cacheKey());
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

} // namespace harness
