#pragma once

#include <QList>
#include <QPalette>
#include <QProxyStyle>

class QApplication;

// The style keeps what it drew of a complex control (a combo box, a scroll bar, a slider, a spin box, a
// tool button) or of a button's panel in Qt's picture cache, under the key of the palette object it drew
// with. A control with a palette of its own (a coloured list, the scroll bars of a box with coloured text)
// has an object of its own, new with every window, so each opening would leave its drawings under keys
// that nothing asks for again, and Qt keeps the names of such keys to the end. This style draws those with
// one palette object for all equal palettes: the next window finds the same drawings.
class SharedPaletteStyle final : public QProxyStyle {
public:
    // Over the application's own style unless another is given (and then owned).
    explicit SharedPaletteStyle(QStyle *base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

private:
    // The palette object kept for the colours of palette, with palette's colour group.
    [[nodiscard]] QPalette shared(const QPalette &palette) const;
    template <class Option> [[nodiscard]] Option withSharedPalette(const Option &option) const;
    // Draws the control with a copy of option of that kind; false for an option of another kind.
    template <class Option>
    bool drawAs(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                const QWidget *widget) const;

    mutable QList<QPalette> m_palettes;
};

namespace controls {

// Makes the application draw with SharedPaletteStyle.
void shareEqualPalettes(QApplication &application);

} // namespace controls
