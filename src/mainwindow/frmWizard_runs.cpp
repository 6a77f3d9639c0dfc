#include "mainwindow/frmWizard.h"

#include "mainwindow/WizardPage.h"

#include "controls/RunGate.h"
#include "link/ReadAll.h"
#include "link/Search.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"

#include <QPushButton>
#include <QTimer>

namespace {

// How often a confirmed quit looks whether the link is free again.
constexpr int QuitRetryMs = 50;

} // namespace

bool frmWizard::runOnLink(const std::function<void()> &run) {
    if (m_runDepth > 0) {
        run();
        return true;
    }
    bool refused = false;
    {
        // One operation at a time: no other window's run may go meanwhile.
        const runs::Run gate(*this);
        if (!gate.acquired())
            return false;
        // A run holds the link: refused when the click came in while another exchange waits for its reply.
        const modRS232::LinkBusyGuard link;
        if (!link.acquired())
            return false;
        ++m_runDepth;
        holdControlsForRun();
        run();
        refused = gate.refusedInput();
        m_heldForRun.releaseAll();
        --m_runDepth;
    }
    // A value that reached a held control from outside and was refused would otherwise stay on show, and a
    // later edit of a control beside it would store it along with its own.
    if (refused)
        refillPages();
    finishQuitWhenLinkFree();
    return true;
}

// A run holds its controls: it keeps from the user what would change the link under it (each page names
// its own), the record it reads and writes (new, load, the recent files, and the pages that edit the
// record), and what would write the record out while a read may have filled it only in part (saving the
// project or the overview, printing): their dialogs and questions wait for the user in event loops of
// their own, under which the run would stand still.
void frmWizard::holdControlsForRun() {
    QList<QWidget *> held{m_frame.cmdNew, m_frame.cmdLoadSave[0], m_frame.cmdLoadSave[1],
                          m_frame.cmdRecentFileList};
    for (wizard::WizardPage *page : pages())
        held << page->heldDuringRun();
    for (QWidget *control : std::as_const(held))
        m_heldForRun.hold(*control);
}

void frmWizard::setControlsEnabled(std::initializer_list<QWidget *> controls, bool enabled) {
    for (QWidget *control : controls)
        m_heldForRun.setEnabled(*control, enabled);
}

// Quit waits for a stop point: Yes stops the run at its next one, as its Stop button would (the read, the
// resets, the re-read and the bus pages' transfers end at their next step), and the shutdown follows once
// the link is free. The run shows no further box: the user is leaving.
void frmWizard::takeQuitAnswer(int answer) {
    if (answer != platform::vbYes) {
        m_shuttingDown = false;
        return;
    }
    m_quitConfirmed = true;
    modSendcode::SearchAbort = true;
    modSendcode::SequenceAbort = true;
    StopTransfer = true;
    // The window is going: nothing new may start before the shutdown.
    setEnabled(false);
    if (m_runDepth == 0)
        QTimer::singleShot(0, this, &frmWizard::finishQuitWhenLinkFree);
}

void frmWizard::finishQuitWhenLinkFree() {
    if (!m_quitConfirmed || m_runDepth > 0 || m_ended)
        return;
    // A single exchange of a page or of the priority poll is not a run; it ends within its time limit.
    if (modRS232::LinkBusy()) {
        QTimer::singleShot(QuitRetryMs, this, &frmWizard::finishQuitWhenLinkFree);
        return;
    }
    m_quitConfirmed = false;
    shutDown();
    close();
}
