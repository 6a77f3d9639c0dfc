#pragma once

#include <QHash>

class QWidget;

// Keeps a window's controls disabled while one of its runs goes on, whatever the run's own code sets
// meanwhile, and gives each control back the state it is due when the run ends: its own state from
// before, or the last one set for it during the run.
class HeldControls {
public:
    void hold(QWidget &control);
    void releaseAll();

    // For a held control, the state it takes at the release; any other control takes it at once.
    void setEnabled(QWidget &control, bool enabled);

private:
    QHash<QWidget *, bool> m_held;
};
