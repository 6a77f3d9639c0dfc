/*
 * Draws a check box as a style push-button bevel, sunken while checked or held down, with the SVG
 * picture of the current state centred on the face and an optional caption to its right. Sizing
 * uses the larger of the two pictures, so the control keeps its size as the state flips. A box
 * without text takes its tooltip as its accessible name, and a click anywhere in its rectangle
 * toggles it.
 */
#include "controls/GraphicalCheckBox.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

constexpr int pictureTextGap = 6;
constexpr qreal disabledOpacity = 0.4;

} // namespace

GraphicalCheckBox::GraphicalCheckBox(QWidget *parent) : QCheckBox(parent) {
    setCursor(Qt::PointingHandCursor);
}

void GraphicalCheckBox::setPictures(const QString &cleared, const QString &set) {
    m_cleared.load(cleared);
    m_set.load(set);
    updateGeometry();
    update();
}

QSize GraphicalCheckBox::pictureSize() const {
    // The larger size in each dimension: 16 x 16 and 20 x 12 give 20 x 16.
    return m_cleared.defaultSize().expandedTo(m_set.defaultSize());
}

// Picture, gap and caption measured as drawn, then grown by the style's push-button margins.
QSize GraphicalCheckBox::sizeHint() const {
    QSize content = pictureSize();
    if (!text().isEmpty()) {
        const QSize caption = fontMetrics().size(Qt::TextShowMnemonic, text());
        content = QSize(content.width() + pictureTextGap + caption.width(),
                        std::max(content.height(), caption.height()));
    }
    QStyleOptionButton option;
    option.initFrom(this);
    return style()->sizeFromContents(QStyle::CT_PushButton, &option, content, this);
}

bool GraphicalCheckBox::event(QEvent *event) {
    // Only a box without text; a caption names the box otherwise.
    if (event->type() == QEvent::ToolTipChange && text().isEmpty())
        setAccessibleName(toolTip());
    return QCheckBox::event(event);
}

void GraphicalCheckBox::paintEvent(QPaintEvent *) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    // Held down while cleared looks the same as set, so the press shows before the state changes.
    option.state |= isChecked() || isDown() ? QStyle::State_Sunken | QStyle::State_On : QStyle::State_Raised;
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    const QRect content = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    const QSize picture = pictureSize();
    const int captionWidth = text().isEmpty() ? 0 : pictureTextGap + fontMetrics().horizontalAdvance(text());
    // Pressed in, the face's content moves as a pressed push button's does.
    const QPoint shift = option.state & QStyle::State_Sunken
                             ? QPoint(style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this),
                                      style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this))
                             : QPoint();
    // Centres picture and caption together: content 100 wide, picture 20, caption 6 + 40 gives an
    // x offset of 17.
    const QPoint origin = content.topLeft() + shift +
                          QPoint((content.width() - picture.width() - captionWidth) / 2,
                                 (content.height() - picture.height()) / 2);
    painter.save();
    if (!isEnabled())
        painter.setOpacity(disabledOpacity);
    (isChecked() ? m_set : m_cleared).render(&painter, QRectF(origin, picture));
    painter.restore();
    if (captionWidth > 0) {
        const QRect caption(origin.x() + picture.width() + pictureTextGap, content.top() + shift.y(),
                            captionWidth - pictureTextGap, content.height());
        painter.drawItemText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                             isEnabled(), text(), QPalette::ButtonText);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// Any point of the widget counts, not only the style's indicator area.
bool GraphicalCheckBox::hitButton(const QPoint &pos) const {
    return rect().contains(pos);
}
