#include "mainwindow/UpwardScrollBar.h"

UpwardScrollBar::UpwardScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {
    setInvertedAppearance(true);
    // A plain scroll bar turns its keys round (Up lowers the value and so moves the knob up); with the
    // largest value at the top, Up has to raise it.
    setInvertedControls(false);
    connect(this, &QAbstractSlider::actionTriggered, this, &UpwardScrollBar::turnMouseStep);
}

void UpwardScrollBar::mousePressEvent(QMouseEvent *event) {
    m_mouseHeld = true;
    QScrollBar::mousePressEvent(event);
}

void UpwardScrollBar::mouseReleaseEvent(QMouseEvent *event) {
    QScrollBar::mouseReleaseEvent(event);
    m_mouseHeld = false;
}

// The arrows and the track step towards the lower value whatever the bar's appearance, so a step that the
// mouse starts (and each repeat while it is held) is turned round, before the value takes it.
void UpwardScrollBar::turnMouseStep(int action) {
    if (!m_mouseHeld)
        return;
    int step = 0;
    switch (action) {
    case SliderSingleStepAdd:
        step = -singleStep();
        break;
    case SliderSingleStepSub:
        step = singleStep();
        break;
    case SliderPageStepAdd:
        step = -pageStep();
        break;
    case SliderPageStepSub:
        step = pageStep();
        break;
    default:
        return; // dragging the knob already follows the appearance
    }
    setSliderPosition(value() + step);
}
