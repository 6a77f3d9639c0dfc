/*
 * A proxy style that hands Qt's drawing code one shared palette object per set of equal colours,
 * and caches plain standard icons, so that drawings cached under palette and icon identity are
 * found again by later windows. Push-button panels and a fixed list of complex-control option
 * kinds are redrawn with a copy of their option whose palette is replaced by the kept one. Kept
 * palettes and icons only accumulate for the style's lifetime.
 */
#include "controls/SharedDrawingsStyle.h"

#include <QApplication>
#include <QGuiApplication>
#include <QStyleOption>

SharedDrawingsStyle::SharedDrawingsStyle(QStyle *base) : QProxyStyle(base) {}

QPalette SharedDrawingsStyle::shared(const QPalette &palette) const {
    // A palette that already shares data with a kept one is the kept object, so it is returned
    // unchanged.
    for (const QPalette &kept : std::as_const(m_palettes)) {
        if (kept.isCopyOf(palette))
            return palette;
    }
    // A palette with equal colours but its own object is swapped for the kept object, and the kept
    // object takes on the caller's current colour group, which the drawing reads.
    for (const QPalette &kept : std::as_const(m_palettes)) {
        if (kept == palette) {
            QPalette same = kept;
            same.setCurrentColorGroup(palette.currentColorGroup());
            return same;
        }
    }
    // The first palette with new colours becomes the kept one. The list is searched linearly and
    // never shrinks.
    m_palettes << palette;
    return palette;
}

template <class Option> Option SharedDrawingsStyle::withSharedPalette(const Option &option) const {
    Option copy(option);
    copy.palette = shared(option.palette);
    return copy;
}

template <class Option>
bool SharedDrawingsStyle::drawAs(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                 const QWidget *widget) const {
    // A null option, or one of another kind or version, casts to null, and false lets the caller
    // try the next kind.
    const auto *typed = qstyleoption_cast<const Option *>(option);
    if (!typed)
        return false;
    const Option copy = withSharedPalette(*typed);
    QProxyStyle::drawComplexControl(control, &copy, painter, widget);
    return true;
}

void SharedDrawingsStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option,
                                        QPainter *painter, const QWidget *widget) const {
    // Only a command button's panel gets the shared palette; every other primitive, and a null
    // option, goes through as given.
    if (element != PE_PanelButtonCommand || !option) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    } else if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
        const QStyleOptionButton copy = withSharedPalette(*button);
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
    } else {
        // An option of another kind keeps just its base QStyleOption fields in the copy.
        const QStyleOption copy = withSharedPalette(*option);
        QProxyStyle::drawPrimitive(element, &copy, painter, widget);
    }
}

void SharedDrawingsStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                             QPainter *painter, const QWidget *widget) const {
    // A kind not listed here is drawn with the palette it came with.
    const bool drawn = drawAs<QStyleOptionComboBox>(control, option, painter, widget) ||
                       drawAs<QStyleOptionSlider>(control, option, painter, widget) ||
                       drawAs<QStyleOptionSpinBox>(control, option, painter, widget) ||
                       drawAs<QStyleOptionToolButton>(control, option, painter, widget) ||
                       drawAs<QStyleOptionTitleBar>(control, option, painter, widget) ||
                       drawAs<QStyleOptionGroupBox>(control, option, painter, widget) ||
                       drawAs<QStyleOptionSizeGrip>(control, option, painter, widget);
    // The || chain stops at the first kind that matches, so a control is drawn at most once.
    if (!drawn)
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QIcon SharedDrawingsStyle::standardIcon(StandardPixmap icon, const QStyleOption *option,
                                        const QWidget *widget) const {
    // An icon for an option, or one of a window's title bar (its own icon among them), depends on more
    // than its name.
    const bool titleBarIcon = icon >= SP_TitleBarMenuButton && icon <= SP_TitleBarContextHelpButton;
    // Icons asked for with an option, and title-bar icons, are made anew at every call and never
    // cached.
    if (option || titleBarIcon)
        return QProxyStyle::standardIcon(icon, option, widget);
    // The same icon has one entry per layout direction, so left-to-right and right-to-left
    // versions are kept apart.
    const QPair<int, int> key(int(icon), int(QGuiApplication::layoutDirection()));
    auto found = m_icons.constFind(key);
    if (found == m_icons.constEnd())
        found = m_icons.insert(key, QProxyStyle::standardIcon(icon, option, widget));
    return *found;
}

namespace controls {

void shareStyleDrawings(QApplication &application) {
    // The application takes ownership of the new style, which sits over the default style because
    // no base is given.
    application.setStyle(new SharedDrawingsStyle);
}

} // namespace controls
