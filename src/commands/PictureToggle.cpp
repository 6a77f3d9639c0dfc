/*
 * Paints a QCheckBox as one of its pictures, centred in the widget, and makes the whole widget
 * clickable. All three pixmaps start null, so nothing shows until setPictures is called.
 */
#include "commands/PictureToggle.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace {

constexpr qreal disabledOpacity = 0.4;

// Converts to logical pixels: a 30 by 30 pixmap with ratio 2 counts as 15 by 15.
QSize logicalSize(const QPixmap &pixmap) {
    return (QSizeF(pixmap.size()) / pixmap.devicePixelRatio()).toSize();
}

} // namespace

PictureToggle::PictureToggle(QWidget *parent) : QCheckBox(parent) {
    setCursor(Qt::PointingHandCursor);
}

void PictureToggle::setPictures(const QPixmap &unchecked, const QPixmap &checked, const QPixmap &locked) {
    m_unchecked = unchecked;
    m_checked = checked;
    m_locked = locked;
    updateGeometry();
    update();
}

QSize PictureToggle::sizeHint() const {
    // At least 16 by 16, even for small or null pictures.
    return logicalSize(m_unchecked).expandedTo(logicalSize(m_checked)).expandedTo({16, 16});
}

void PictureToggle::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const QPixmap &state = isChecked() ? m_checked : m_unchecked;
    const QPoint origin((width() - logicalSize(state).width()) / 2,
                        (height() - logicalSize(state).height()) / 2);
    // When disabled, the state picture is drawn at 0.4 opacity and the lock picture at full
    // opacity over it, at the same origin.
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
    painter.drawPixmap(origin, state);
    if (!isEnabled()) {
        painter.setOpacity(1.0);
        painter.drawPixmap(origin, m_locked);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// Any point inside the widget counts as a hit, not only the area of a standard check box
// indicator.
bool PictureToggle::hitButton(const QPoint &pos) const {
    return rect().contains(pos);
}
