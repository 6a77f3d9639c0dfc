/*
 * Sizes a button from its caption, icon and style metrics, never below the least size given when
 * it is made.
 */
#include "mainwindow/CompactButton.h"

#include <QStyle>
#include <QStyleOptionButton>

CompactButton::CompactButton(QSize least, QWidget *parent) : QPushButton(parent), m_least(least) {
    // With a fixed policy the size hint is the button's size.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// The caption and icon with the margin and frame the style keeps around them.
QSize CompactButton::sizeHint() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    QSize content = fontMetrics().size(Qt::TextShowMnemonic, text());
    if (!icon().isNull())
        content =
            QSize(content.width() + iconSize().width() + 4, std::max(content.height(), iconSize().height()));
    const int frame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, this);
    int border = style()->pixelMetric(QStyle::PM_ButtonMargin, &option, this) + frame;
    if (autoDefault() || isDefault())
        border += 2 * style()->pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, this);
    // Width and height grow separately: least 24x24 against 30x20 gives 30x24.
    return m_least.expandedTo(content + QSize(border, border));
}
