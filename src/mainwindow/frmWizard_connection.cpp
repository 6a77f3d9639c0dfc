#include "mainwindow/ConnectionPageState.h"
#include "mainwindow/frmWizard.h"

#include "controls/ProgressBar.h"
#include "controls/ProgressBarSink.h"
#include "link/ReadAll.h"
#include "link/Search.h"
#include "link/SystemCommands.h"
#include "platform/Boxes.h"
#include "platform/Events.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"

#include <QLabel>
#include <QTimer>

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

constexpr int MsgNotFound = 609;
constexpr int MsgFound = 610;
constexpr int MsgUserStopped = 614;
constexpr int MsgTransferError = 615;
constexpr int MsgReadQuestion = 628;
constexpr int MsgReadOverwrites = 629;
constexpr int MsgReading = 630;

constexpr int ClosePauseMs = 100;

const QString CRLF = QStringLiteral("\r\n");

constexpr int question = platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground;
constexpr int error = platform::vbCritical | platform::vbMsgBoxSetForeground;
constexpr int warning = platform::vbExclamation | platform::vbMsgBoxSetForeground;

} // namespace

void frmWizard::cmdSearchCom_Click() {
    setCursor(Qt::WaitCursor);
    closePort();
    wizard::enableControls(*this, {"cmdSearchCom", "cmdPortClose"}, false);
    wizard::showControls(*this, {"lblRunFind"}, true);
    wizard::enableControls(*this, {"CmdFactory", "cmdReset", "cmdQLVRefreshAll"}, false);
    wizard::showRefreshAllLook(*this, false);
    wizard::setConnectionLamp(*this, false);

    const QString reply = searchForController();
    if (reply == modSendcode::NotFound) {
        MsgBox(LanguageText[MsgNotFound] + CRLF + modLanguage::ErrorCauseText, error);
        showSearchFailedState();
        return;
    }
    const bool readController = MsgBox(LanguageText[MsgFound] + CRLF + LanguageText[MsgReadQuestion] + CRLF +
                                           LanguageText[MsgReadOverwrites],
                                       question) == platform::vbYes;
    if (!openFoundPort()) {
        showSearchFailedState();
        return;
    }
    wizard::setConnectionLamp(*this, true);
    project::ControllerStateRecord &state = project::ProjectData.ControllerState;
    if (readController) {
        controlAs<QLabel>(QStringLiteral("lblRunFind"))->setText(LanguageText[MsgReading]);
        const std::initializer_list<const char *> dialogs = {"cmdEditLAN", "cmdEditZEBBus", "cmdEditExpanded",
                                                             "cmdService"};
        wizard::enableControls(*this, dialogs, false);
        ProgressBarSink progress(*controlAs<ProgressBar>(QStringLiteral("PBReadQLV")));
        (void)modSendcode::ReadAllSettings(progress, this);
        FillTabCtrl();
        FillCtrl();
        wizard::enableControls(*this, dialogs, true);
        showConnectedState();
        return;
    }
    if (!modChannel::GetExpertInfo(this))
        MsgBox(LanguageText[MsgTransferError], error);
    (void)modProg::GetModeFlags(state.VolumeScale, state.EchoFlag1, state.EchoFlag2, state.EchoFlag3,
                                state.ModeFlag5);
    modProg::SetModeFlags(state.VolumeScale != 0, true, true, true, false);
    showConnectedState();
    MsgBox(LanguageText[MsgUserStopped], warning);
}

void frmWizard::cmdSearchStopCOM_Click() {
    modSendcode::SearchAbort = true;
}

void frmWizard::cmdPortClose_Click() {
    if (portIsOpen())
        sendModeFlagsBack();
    platform::Sleep(ClosePauseMs);
    wizard::enableControls(*this, {"cmdSearchCom"}, true);
    wizard::enableControls(*this, {"cmdPortClose"}, false);
    controlAs<QTimer>(QStringLiteral("tmrPriVideo"))->stop();
    wizard::enableControls(*this, {"CmdFactory", "cmdReset", "cmdQLVRefreshAll"}, false);
    wizard::showRefreshAllLook(*this, false);
    wizard::setConnectionLamp(*this, false);
    closePort();
}

void frmWizard::showConnectedState() {
    wizard::enableControls(*this, {"CmdFactory", "cmdReset", "cmdQLVRefreshAll"}, true);
    wizard::showRefreshAllLook(*this, true);
    wizard::showControls(*this, {"lblTransferWarn"}, true);
    wizard::enableControls(*this, {"cmdSearchCom"}, false);
    wizard::enableControls(*this, {"cmdPortClose"}, true);
    wizard::showControls(*this, {"lblRunFind"}, false);
    wizard::enableControls(*this, {"picOptions", "Frame2RS232", "FrameTransfer"}, true);
    controlAs<QTimer>(QStringLiteral("tmrPriVideo"))->start();
    unsetCursor();
}
