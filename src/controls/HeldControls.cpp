#include "controls/HeldControls.h"

#include <QWidget>

#include <utility>

void HeldControls::hold(QWidget &control) {
    // The control's own state, whatever its parents show.
    if (!m_held.contains(&control))
        m_held.insert(&control, !control.testAttribute(Qt::WA_ForceDisabled));
    control.setEnabled(false);
}

void HeldControls::releaseAll() {
    const QHash<QWidget *, bool> held = std::exchange(m_held, {});
    for (auto control = held.cbegin(); control != held.cend(); ++control)
        control.key()->setEnabled(control.value());
}

// A run holds its controls: a held control that the run's own code enables or disables meanwhile stays
// disabled and only notes the state, so that the release gives it what it is due now.
void HeldControls::setEnabled(QWidget &control, bool enabled) {
    if (const auto held = m_held.find(&control); held != m_held.end())
        *held = enabled;
    else
        control.setEnabled(enabled);
}
