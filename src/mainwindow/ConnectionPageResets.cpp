#include "mainwindow/ConnectionPage.h"

#include "mainwindow/PageHost.h"

#include "link/ReadAll.h"
#include "link/SystemCommands.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "platform/RunStop.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QDeadlineTimer>
#include <QLabel>

#include <algorithm>

namespace wizard {

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

// The controller restarts after its factory reset; it answers again within this time.
constexpr int FactoryRestartMs = 30000;
// How often the wait takes the user's input, so that a quit is asked within a second.
constexpr int RestartSliceMs = 500;

using platform::vbCrLf;

constexpr int question = platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground;
constexpr int error = platform::vbCritical | platform::vbMsgBoxSetForeground;

} // namespace

// The search that follows a reset is a run of its own: a quit confirmed during the reset is taken before
// it, and when the program ends there, nothing is searched.
void ConnectionPage::CmdFactory_Click() {
    bool restarting = false;
    (void)host().runOnLink([&] {
        if (MsgBox(LanguageText[msg::AskFactory] + vbCrLf + LanguageText[msg::FactoryResetsAll] + vbCrLf +
                       LanguageText[msg::FactoryKeeps],
                   question, LanguageText[msg::FactorySettings]) != platform::vbYes)
            return;
        MsgBox(LanguageText[msg::FactoryTakesTime] + vbCrLf + LanguageText[msg::FactoryRestarts],
               platform::vbInformation | platform::vbMsgBoxSetForeground);
        QLabel *wait = m_controls.lblWait;
        wait->show();
        // Without a port, or when the controller refused, nothing was reset: no reason to drop a connection,
        // wait for a restart or search. A lost port ends the run, and the connection reports it once.
        const bool portWasOpen = modRS232::PortIsOpen();
        const bool accepted = modProg::FactoryReset();
        if (!accepted || modSendcode::RunCutShort()) {
            wait->hide();
            if (!accepted)
                modSendcode::RunMsgBox(LanguageText[portWasOpen ? msg::FactoryRefused : msg::PortNotOpened],
                                       error);
            return;
        }
        cmdPortClose_Click();
        waitForRestart();
        wait->hide();
        restarting = true;
    });
    if (restarting && !host().programEnded() && !modRS232::PortGone)
        cmdSearchCom_Click();
}

// Nothing goes over the link meanwhile: the wait takes the user's input between its slices, and a quit
// the user confirmed ends it, as the search it is waiting for will not run.
void ConnectionPage::waitForRestart() {
    const QDeadlineTimer restart(FactoryRestartMs);
    while (!restart.hasExpired() && !runs::quitRequested()) {
        modRS232::LinkPause(int(std::min<qint64>(RestartSliceMs, restart.remainingTime())));
        modRS232::LinkDoEvents();
    }
}

void ConnectionPage::cmdReset_Click() {
    bool reset = false;
    (void)host().runOnLink([&] {
        if (MsgBox(LanguageText[msg::AskReset] + vbCrLf + LanguageText[msg::ResetWhat], question,
                   LanguageText[msg::FactorySettings]) != platform::vbYes)
            return;
        if (!modRS232::PortIsOpen()) {
            MsgBox(LanguageText[msg::PortNotOpened], error);
            return;
        }
        const QStringList refused = modSendcode::ResetZonesToDefault();
        // A quit or a lost port ends the reset here; the search it would lead to is of no use then.
        if (modSendcode::RunCutShort())
            return;
        // Count what failed; the other lines took effect all the same, so the controller is searched and read
        // again as usual.
        if (!refused.isEmpty())
            modSendcode::RunMsgBox(
                LanguageText[msg::ResetNotAccepted].arg(refused.join(QStringLiteral(", "))), error);
        cmdPortClose_Click();
        reset = true;
    });
    if (reset && !host().programEnded())
        cmdSearchCom_Click();
}

} // namespace wizard
