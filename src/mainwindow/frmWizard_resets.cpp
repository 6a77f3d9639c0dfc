#include "mainwindow/frmWizard.h"

#include "link/ReadAll.h"
#include "link/SystemCommands.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "text/LanguageText.h"

#include <QLabel>

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

constexpr int MsgFactoryQuestion = 602;
constexpr int MsgFactoryAllSettings = 603;
constexpr int MsgFactoryKeeps = 604;
constexpr int MsgFactoryTakesTime = 605;
constexpr int MsgFactoryRestarts = 606;
constexpr int MsgPortNotOpened = 613;
constexpr int MsgResetQuestion = 625;
constexpr int MsgResetWhat = 626;
constexpr int MsgResetTitle = 627;

// The controller restarts after its factory reset; it answers again within this time.
constexpr int FactoryRestartMs = 30000;

const QString CRLF = QStringLiteral("\r\n");

constexpr int question = platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground;
constexpr int error = platform::vbCritical | platform::vbMsgBoxSetForeground;

} // namespace

// The search that follows a reset is a run of its own: a quit asked for during the reset is taken before
// it, and when the program ends there, nothing is searched.
void frmWizard::CmdFactory_Click() {
    bool restarting = false;
    (void)runOnLink([&] {
        if (MsgBox(LanguageText[MsgFactoryQuestion] + CRLF + LanguageText[MsgFactoryAllSettings] + CRLF +
                       LanguageText[MsgFactoryKeeps],
                   question, LanguageText[MsgResetTitle]) != platform::vbYes)
            return;
        MsgBox(LanguageText[MsgFactoryTakesTime] + CRLF + LanguageText[MsgFactoryRestarts],
               platform::vbInformation | platform::vbMsgBoxSetForeground);
        auto *wait = controlAs<QLabel>(QStringLiteral("lblWait"));
        wait->show();
        // Without a port nothing was reset: no reason to drop a connection, wait for a restart or search.
        if (!modProg::FactoryReset()) {
            wait->hide();
            MsgBox(LanguageText[MsgPortNotOpened], error);
            return;
        }
        cmdPortClose_Click();
        modRS232::LinkPause(FactoryRestartMs);
        wait->hide();
        restarting = true;
    });
    if (restarting && !m_ended)
        cmdSearchCom_Click();
}

void frmWizard::cmdReset_Click() {
    bool reset = false;
    (void)runOnLink([&] {
        if (MsgBox(LanguageText[MsgResetQuestion] + CRLF + LanguageText[MsgResetWhat], question,
                   LanguageText[MsgResetTitle]) != platform::vbYes)
            return;
        if (!portIsOpen()) {
            MsgBox(LanguageText[MsgPortNotOpened], error);
            return;
        }
        modSendcode::ResetZonesToDefault();
        cmdPortClose_Click();
        reset = true;
    });
    if (reset && !m_ended)
        cmdSearchCom_Click();
}
