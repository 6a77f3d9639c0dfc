#include "mainwindow/frmWizard.h"

#include "link/Search.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"

#include <QTimer>
#include <QWidget>

namespace {

// How often a confirmed quit looks whether the link is free again.
constexpr int QuitRetryMs = 50;

// A run holds its controls: it keeps from the user the controls that would change the link under it
// (closing, searching, the other transfers and resets, the windows that talk to the controller), the
// record it reads and writes (new, load, the recent files, and the pages that edit the record), and what
// would write the record out while a read may have filled it only in part (saving the project or the
// overview, printing): their dialogs and questions wait for the user in event loops of their own, under
// which the run would stand still.
const struct {
    const char *name;
    int index;
} RunHeldControls[] = {
    {"cmdSearchCom", platform::NoIndex},
    {"cmdPortClose", platform::NoIndex},
    {"cmdQLVRefreshAll", platform::NoIndex},
    {"CmdFactory", platform::NoIndex},
    {"cmdReset", platform::NoIndex},
    {"cmdEditLAN", platform::NoIndex},
    {"cmdEditZEBBus", platform::NoIndex},
    {"cmdEditExpanded", platform::NoIndex},
    {"cmdService", platform::NoIndex},
    {"cmdNew", platform::NoIndex},
    {"cmdLoadSave", 0},
    {"cmdLoadSave", 1},
    {"cmdRecentFileList", platform::NoIndex},
    {"MainPic", 2},
    {"MainPic", 3},
    {"MainPic", 4},
    {"cmdEIBListSave", platform::NoIndex},
    {"cmdPrintEIBList", platform::NoIndex},
};

} // namespace

bool frmWizard::runOnLink(const std::function<void()> &run) {
    if (m_runDepth > 0) {
        run();
        return true;
    }
    {
        // A run holds the link: refused when the click came in while another exchange waits for its reply.
        const modRS232::LinkBusyGuard link;
        if (!link.acquired())
            return false;
        ++m_runDepth;
        holdControlsForRun();
        run();
        m_heldForRun.releaseAll();
        --m_runDepth;
    }
    finishQuitWhenLinkFree();
    return true;
}

void frmWizard::holdControlsForRun() {
    for (const auto &entry : RunHeldControls)
        m_heldForRun.hold(*controlAs<QWidget>(QLatin1String(entry.name), entry.index));
}

void frmWizard::setControlsEnabled(std::initializer_list<const char *> names, bool enabled) {
    for (const char *name : names)
        m_heldForRun.setEnabled(*controlAs<QWidget>(QLatin1String(name)), enabled);
}

// Quit waits for a stop point: Yes stops the run at its next one, as its Stop button would, and the
// shutdown follows once the link is free. A run without stop points (a read, a reset, a bus page's
// transfer) runs to its end.
void frmWizard::takeQuitAnswer(int answer) {
    if (answer != platform::vbYes) {
        m_shuttingDown = false;
        return;
    }
    m_quitConfirmed = true;
    modSendcode::SearchAbort = true;
    StopTransfer = -1;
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
