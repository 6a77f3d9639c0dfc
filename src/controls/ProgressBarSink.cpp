/*
 * Passes each progress call unchanged to the referenced bar, which must outlive this sink; nothing
 * is kept here.
 */
#include "controls/ProgressBarSink.h"

#include "controls/ProgressBar.h"

void ProgressBarSink::setVisible(bool visible) {
    m_bar.setVisible(visible);
}

void ProgressBarSink::setMin(int min) {
    m_bar.setMin(min);
}

void ProgressBarSink::setMax(int max) {
    m_bar.setMax(max);
}

void ProgressBarSink::setPosition(int position) {
    m_bar.setPosition(position);
}
