#include "mainwindow/frmWizard.h"

#include "mainwindow/WizardPage.h"

#include "controls/RunGate.h"
#include "link/ReadAll.h"
#include "link/Search.h"
#include "platform/Boxes.h"

#include <QPushButton>

bool frmWizard::runOnLink(const std::function<void()> &run) {
    return goOnLink(run, runs::Run::Course::InPlace);
}

bool frmWizard::exchangeOnLink(const std::function<void()> &exchange) {
    return goOnLink(exchange, runs::Run::Course::Exchange);
}

bool frmWizard::goOnLink(const std::function<void()> &run, runs::Run::Course course) {
    bool refused = false;
    {
        // One operation at a time, at one gate. A run holds its controls: every window's, but what it leaves
        // at hand (a single exchange none). A run holds the link: for its whole length, pauses included.
        const runs::Run gate(*this, course, atHandDuringRuns());
        if (!gate.acquired())
            return false;
        run();
        refused = gate.refusedInput();
    }
    // A value that reached a held control from outside and was refused would otherwise stay on show, and a
    // later edit of a control beside it would store it along with its own.
    if (refused)
        refillPages();
    return true;
}

// What a run of the window leaves at hand: the navigation, help, and what each page names (the runs' Stop
// buttons, the language flag). The pages stay in view; their controls are held.
QList<QWidget *> frmWizard::atHandDuringRuns() const {
    QList<QWidget *> atHand{m_frame.CmdHelp};
    for (QPushButton *button : m_frame.cmdNavi)
        atHand << button;
    for (const wizard::WizardPage *page : pages())
        atHand << page->atHandDuringRuns();
    return atHand;
}

// Quit waits for a stop point: Yes stops the run at its next one, as its Stop button would (the read, the
// resets, the re-read and the bus pages' transfers end at their next step), and the shutdown follows as the
// run ends. The run shows no further box: the user is leaving.
void frmWizard::takeQuitAnswer(int answer) {
    if (answer != platform::vbYes) {
        m_shuttingDown = false;
        return;
    }
    runs::requestStop(runs::StopReason::Quit);
    // The window is going: nothing new may start before the shutdown.
    setEnabled(false);
    const auto leave = [this] {
        shutDown();
        close();
    };
    // A run of the window ends at its next stop point, a single exchange of a page or of the priority poll
    // within its time limit, and the window closes as it ends; the question may also outlast what it was
    // asked during.
    if (!runs::closeAfterRun(*this, leave))
        runs::whenFree(*this, leave);
}
