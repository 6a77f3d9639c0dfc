#pragma once

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPalette>
#include <QProxyStyle>

class QApplication;

// Qt's picture cache keeps what was drawn under keys that name what it was drawn from. The style keeps its
// drawings of a complex control (a combo box, a scroll bar, a slider, a spin box, a tool button) and of a
// button's panel under the key of the palette object it drew with, and an icon keeps its drawings under
// the icon's own identity. A control with a palette of its own (a coloured list, the scroll bars of a box
// with coloured text) has an object of its own, new with every window, and the style makes a new icon at
// every call (the message boxes' signs, the file dialog's buttons): each opening would leave its drawings
// under keys that nothing asks for again, and Qt keeps the names of such keys to the end. This style
// draws with one palette object for all equal palettes and makes each of its own icons once, so the next
// window finds the same drawings.
class SharedDrawingsStyle final : public QProxyStyle {
public:
    // Over the application's own style unless another is given (and then owned).
    explicit SharedDrawingsStyle(QStyle *base = nullptr);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option = nullptr,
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
    // By icon and layout direction.
    mutable QHash<QPair<int, int>, QIcon> m_icons;
};

namespace controls {

// Makes the application draw with SharedDrawingsStyle.
void shareStyleDrawings(QApplication &application);

} // namespace controls
