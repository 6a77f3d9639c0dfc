/*
 * Sends the whole record to the controller when the user asks for a refresh, as one run on the
 * link. The refresh asks first and autosaves. It then transfers over the port already open, or it
 * first searches for the controller, asks again and opens the port it found. Both paths lock the
 * page's other controls around TransferAllData and give them back afterwards. The stop button sets
 * StopTransfer, which the transfer is handed and which each refresh clears before it starts.
 */
#include "mainwindow/WholeRecordTransfer.h"
#include "mainwindow/frmWizard.h"

#include "controls/ProgressBar.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

using platform::vbCrLf;

constexpr int question = platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground;
constexpr int error = platform::vbCritical | platform::vbMsgBoxSetForeground;
constexpr int warning = platform::vbExclamation | platform::vbMsgBoxSetForeground;

} // namespace

void frmWizard::TransferAllData() {
    // Built anew for each transfer on the connection page's progress bar and status label,
    // together with StopTransfer.
    WholeRecordTransfer transfer(*m_connection.PBTransfer, *m_connection.lblTransferStatus, StopTransfer);
    transfer.run();
}

void frmWizard::cmdQLVRefreshAll_Click() {
    (void)runOnLink([this] {
        // Cleared before the question, so a stop left from an earlier refresh does not carry into
        // this one.
        StopTransfer = 0;
        if (MsgBox(LanguageText[msg::AskRefresh], question, QStringLiteral("Refresh")) != platform::vbYes)
            return;
        autoSave();
        if (portIsOpen())
            transferWithOpenPort();
        else
            searchThenTransfer();
    });
}

void frmWizard::cmdQLVRefreshStop_Click() {
    StopTransfer = -1;
}

void frmWizard::transferWithOpenPort() {
    m_connection.lblTransferWarn->show();
    setCursor(Qt::WaitCursor);
    // Factory reset and reset stay off for the whole transfer; the stop button is the one control
    // offered beside it.
    setControlsEnabled({m_connection.CmdFactory, m_connection.cmdReset}, false);
    m_connection.cmdQLVRefreshStop->setEnabled(true);
    showRefreshAllLook(false);
    showLamp(true);

    TransferAllData();

    m_connection.cmdQLVRefreshStop->setEnabled(false);
    setControlsEnabled({m_connection.CmdFactory, m_connection.cmdReset}, true);
    // The port is still open and the button enabled, so the page offers the next transfer again.
    showRefreshAllLook(true);
    unsetCursor();
}

void frmWizard::searchThenTransfer() {
    setCursor(Qt::WaitCursor);
    setControlsEnabled({m_connection.cmdSearchCom, m_connection.cmdPortClose, m_connection.CmdFactory,
                        m_connection.cmdReset},
                       false);
    m_connection.lblRunFind->show();

    if (searchEndsHere(searchForController()))
        return;
    if (MsgBox(LanguageText[msg::Found] + vbCrLf + LanguageText[msg::AskSendData], question) !=
        platform::vbYes) {
        // A refused send question and a port that will not open both leave the page in the same
        // failed-search state.
        MsgBox(LanguageText[msg::UserStopped], warning);
        setSearchFailedState();
        return;
    }
    if (!openFoundPort()) {
        MsgBox(LanguageText[msg::PortNotOpened], error);
        showLamp(false);
        setSearchFailedState();
        return;
    }

    m_connection.cmdQLVRefreshStop->setEnabled(true);
    setControlsEnabled({m_connection.cmdSearchCom}, false);
    setControlsEnabled({m_connection.cmdPortClose}, true);
    QLabel *runFind = m_connection.lblRunFind;
    runFind->setText(LanguageText[msg::Writing]);
    runFind->show();
    // The options and both port frames are held while writing, so no setting can change under the
    // transfer.
    setControlsEnabled({m_frame.picOptions, m_connection.FrameRS232, m_connection.Frame2RS232}, false);
    showLamp(true);

    TransferAllData();

    setControlsEnabled({m_frame.picOptions, m_connection.FrameRS232, m_connection.Frame2RS232}, true);
    showRefreshAllLook(true);
    runFind->hide();
    setVideoPriorityPoll(true);
    m_connection.cmdQLVRefreshStop->setEnabled(false);
    setControlsEnabled({m_connection.CmdFactory, m_connection.cmdReset}, true);
    unsetCursor();
}
