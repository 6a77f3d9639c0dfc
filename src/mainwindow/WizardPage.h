#pragma once

#include "controls/ScopedFlag.h"

#include <QList>
#include <QWidget>

namespace wizard {

class PageHost;

// One page of the main window: the page panel MainPic(n) itself. A page builds its controls, connects
// them to its own handlers and names the controls that the window's lists take from it (tab order, hand
// pointer, what stays at hand during a run). What it needs of the window goes through PageHost; what another
// page must learn of it, it says by a signal.
class WizardPage : public QWidget {
    Q_OBJECT

public:
    WizardPage(PageHost &host, int index, QWidget *parent);

    // The page's controls in the order Tab reaches them; the window's file buttons lead them.
    [[nodiscard]] virtual QList<QWidget *> tabOrder() const { return {}; }
    // The page's controls that show the hand pointer: by default its whole tab order, line edits and scroll
    // bars too, but a tab strip, a fader and a multi-line text box, which keep their own pointer.
    [[nodiscard]] virtual QList<QWidget *> handCursorControls() const;
    // The page's controls that stay at hand during the window's runs (a run's Stop); the run holds every
    // other one.
    [[nodiscard]] virtual QList<QWidget *> atHandDuringRuns() const { return {}; }
    // The serial port was opened or closed, or the page comes into view.
    virtual void showPortState(bool portOpen) { Q_UNUSED(portOpen); }

protected:
    [[nodiscard]] PageHost &host() const { return m_host; }

    // The window's form flags (PageHost::suppressEvents), by the names the handlers know them by; code that
    // fills controls sets them with a controls::ScopedFlag.
    bool &SuppressEvents;
    bool &SuppressValueEvents;

private:
    PageHost &m_host;
};

} // namespace wizard
