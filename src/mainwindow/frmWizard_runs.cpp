#include "mainwindow/frmWizard.h"

#include "link/Search.h"
#include "link/modRS232.h"

#include <QTimer>
#include <QWidget>

namespace {

// How often a quit asked for during another window's exchange looks whether the link is free again.
constexpr int QuitRetryMs = 50;

// What a run keeps from the user: the controls that would change the link under it (closing, searching,
// the other transfers and resets, the windows that talk to the controller) or the record it reads and
// writes (new, load, the recent files, and the pages that edit the record).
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
    {"cmdRecentFileList", platform::NoIndex},
    {"MainPic", 2},
    {"MainPic", 3},
    {"MainPic", 4},
};

} // namespace

bool frmWizard::runOnLink(const std::function<void()> &run) {
    if (m_runDepth > 0) {
        run();
        return true;
    }
    {
        // Refused when the click came in while another exchange waits for its reply.
        const modRS232::LinkBusyGuard link;
        if (!link.acquired())
            return false;
        ++m_runDepth;
        holdControlsForRun();
        run();
        releaseControlsAfterRun();
        --m_runDepth;
    }
    quitIfAskedDuringRun();
    return true;
}

void frmWizard::holdControlsForRun() {
    for (const auto &entry : RunHeldControls) {
        auto *control = controlAs<QWidget>(QLatin1String(entry.name), entry.index);
        // The control's own state, whatever its parents show.
        m_heldForRun.insert(control, !control->testAttribute(Qt::WA_ForceDisabled));
        control->setEnabled(false);
    }
}

void frmWizard::releaseControlsAfterRun() {
    for (auto held = m_heldForRun.cbegin(); held != m_heldForRun.cend(); ++held)
        held.key()->setEnabled(held.value());
    m_heldForRun.clear();
}

void frmWizard::setControlsEnabled(std::initializer_list<const char *> names, bool enabled) {
    for (const char *name : names) {
        auto *control = controlAs<QWidget>(QLatin1String(name));
        if (const auto held = m_heldForRun.find(control); held != m_heldForRun.end())
            *held = enabled;
        else
            control->setEnabled(enabled);
    }
}

// Shutting down now would close the port under the running exchange: a search stops at its next probe,
// a transfer at its next stop point, a read runs to its end, and then the shutdown asks its question.
void frmWizard::quitAfterRun() {
    modSendcode::SearchAbort = true;
    StopTransfer = -1;
    m_quitAfterRun = true;
    // A run takes the quit when it ends; a single exchange of a page or another window does not know of it.
    if (m_runDepth == 0)
        QTimer::singleShot(0, this, &frmWizard::quitIfAskedDuringRun);
}

void frmWizard::quitIfAskedDuringRun() {
    if (!m_quitAfterRun || m_runDepth > 0)
        return;
    if (modRS232::LinkBusy()) {
        QTimer::singleShot(QuitRetryMs, this, &frmWizard::quitIfAskedDuringRun);
        return;
    }
    m_quitAfterRun = false;
    close();
}
