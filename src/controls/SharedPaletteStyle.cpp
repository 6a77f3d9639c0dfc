/*
 * Draws button panels and a fixed set of complex controls through the base style, using a copy of
 * their option whose palette is swapped for a kept palette of the same colours. drawPrimitive and
 * drawComplexControl make the copy, shared looks the palette up in m_palettes, and the base style
 * then draws the copy. m_palettes is only ever appended to, so it holds one palette for each set
 * of colours met while the style lives.
 */
#include "controls/SharedPaletteStyle.h"

#include <QApplication>
#include <QStyleOption>

SharedPaletteStyle::SharedPaletteStyle(QStyle *base) : QProxyStyle(base) {}

// A palette that already shares its data with a kept one is returned unchanged. One equal in
// colours is swapped for the kept object, taking on the caller's current colour group so the
// control is drawn in its own state. Any other palette is kept and returned. Each call may scan
// the whole list twice.
QPalette SharedPaletteStyle::shared(const QPalette &palette) const {
    for (const QPalette &kept : std::as_const(m_palettes)) {
        if (kept.isCopyOf(palette))
            return palette;
    }
    for (const QPalette &kept : std::as_const(m_palettes)) {
        if (kept == palette) {
            QPalette same = kept;
            same.setCurrentColorGroup(palette.currentColorGroup());
            return same;
        }
    }
    m_palettes << palette;
    return palette;
}

// Copies the whole option as its own type and replaces only its palette.
template <class Option> Option SharedPaletteStyle::withSharedPalette(const Option &option) const {
    Option copy(option);
    copy.palette = shared(option.palette);
    return copy;
}

template <class Option>
bool SharedPaletteStyle::drawAs(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                const QWidget *widget) const {
    const auto *typed = qstyleoption_cast<const Option *>(option);
    if (!typed)
        return false;
    const Option copy = withSharedPalette(*typed);
    QProxyStyle::drawComplexControl(control, &copy, painter, widget);
    return true;
}

void SharedPaletteStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                       QPainter *painter, const QWidget *widget) const {
    // Only the push-button panel is drawn with a shared palette; every other primitive, and a null
    // option, go straight to the base style.
    if (element != PE_PanelButtonCommand || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    } else if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
        // A button option is copied as its own kind, so its button fields reach the base style
        // unchanged.
        const QStyleOptionButton copy = withSharedPalette(*button);
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
    } else {
        // An option of another kind is copied as a plain QStyleOption, so only its base fields go
        // with the shared palette.
        const QStyleOption copy = withSharedPalette(*option);
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
    }
}

// qstyleoption_cast tries the kinds in the listed order, and || stops at the first that fits, so a
// control is drawn at most once.
void SharedPaletteStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                            QPainter *painter, const QWidget *widget) const {
    // A kind not listed here is drawn with the palette it came with.
    const bool drawn = drawAs<QStyleOptionComboBox>(control, option, painter, widget) ||
                       drawAs<QStyleOptionSlider>(control, option, painter, widget) ||
                       drawAs<QStyleOptionSpinBox>(control, option, painter, widget) ||
                       drawAs<QStyleOptionToolButton>(control, option, painter, widget) ||
                       drawAs<QStyleOptionTitleBar>(control, option, painter, widget) ||
                       drawAs<QStyleOptionGroupBox>(control, option, painter, widget) ||
                       drawAs<QStyleOptionSizeGrip>(control, option, painter, widget);
    if (!drawn)
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

namespace controls {

// The application takes ownership of the style, which then lives as long as the application.
void shareEqualPalettes(QApplication &application) {
    application.setStyle(new SharedPaletteStyle);
}

} // namespace controls
