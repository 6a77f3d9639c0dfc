/*
 * Runs the transfer of all data to the controller from the connection page. After a yes and an
 * autosave, the click either transfers over the port already open, or searches for the controller,
 * opens the port found and transfers. Both paths set the Stop button, cursor, lamp and
 * transfer-all look around one TransferAllData call, which returns only when the transfer ends.
 * The Stop click only requests a stop.
 */
#include "mainwindow/ConnectionPage.h"

#include "mainwindow/PageHost.h"
#include "mainwindow/WholeRecordTransfer.h"

#include "controls/ProgressBar.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "platform/Encoding.h"
#include "platform/RunStop.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QLabel>
#include <QPushButton>

namespace wizard {

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

using platform::vbCrLf;

constexpr int question = platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground;
constexpr int error = platform::vbCritical | platform::vbMsgBoxSetForeground;
constexpr int warning = platform::vbExclamation | platform::vbMsgBoxSetForeground;

} // namespace

void ConnectionPage::TransferAllData() {
    // The transfer reports on the page's progress bar and status label, and ends when run()
    // returns.
    WholeRecordTransfer transfer(*m_controls.PBTransfer, *m_controls.lblTransferStatus);
    transfer.run();
}

void ConnectionPage::cmdQLVRefreshAll_Click() {
    (void)host().runOnLink([this] {
        if (MsgBox(LanguageText[msg::AskRefresh], question, QStringLiteral("Refresh")) != platform::vbYes)
            return;
        // The autosave comes after the user's yes and before any traffic on the port.
        host().autoSave();
        if (modRS232::PortIsOpen())
            transferWithOpenPort();
        else
            searchThenTransfer();
    });
}

void ConnectionPage::cmdQLVRefreshStop_Click() {
    runs::requestStop();
}

// The transfer holds every control of the window but its Stop, the navigation and help; the buttons it
// changes here are the page's own state, which the controls take when the run ends.
void ConnectionPage::transferWithOpenPort() {
    m_controls.lblTransferWarn->show();
    window()->setCursor(Qt::WaitCursor);
    // Stop is enabled before the transfer, since it is the only way to end the transfer while
    // TransferAllData runs.
    m_controls.cmdQLVRefreshStop->setEnabled(true);
    showRefreshAllLook(false);
    host().showLamp(true);

    TransferAllData();

    m_controls.cmdQLVRefreshStop->setEnabled(false);
    // The port is still open and the button enabled, so the page offers the next transfer again.
    showRefreshAllLook(true);
    window()->unsetCursor();
}

void ConnectionPage::searchThenTransfer() {
    window()->setCursor(Qt::WaitCursor);
    m_controls.lblRunFind->show();

    // When searchEndsHere judges the search result final, this path returns at once without asking
    // or opening a port.
    if (searchEndsHere(searchForController()))
        return;
    if (MsgBox(LanguageText[msg::Found] + vbCrLf + LanguageText[msg::AskSendData], question) !=
        platform::vbYes) {
        MsgBox(LanguageText[msg::UserStopped], warning);
        setSearchFailedState();
        return;
    }
    if (!openFoundPort()) {
        MsgBox(LanguageText[msg::PortNotOpened], error);
        host().showLamp(false);
        setSearchFailedState();
        return;
    }

    // With the port open the page takes its connected state: search off, close on, and the run
    // line reads Writing.
    m_controls.cmdQLVRefreshStop->setEnabled(true);
    m_controls.cmdSearchCom->setEnabled(false);
    m_controls.cmdPortClose->setEnabled(true);
    QLabel *runFind = m_controls.lblRunFind;
    runFind->setText(LanguageText[msg::Writing]);
    runFind->show();
    host().showLamp(true);

    TransferAllData();

    showRefreshAllLook(true);
    m_controls.CmdFactory->setEnabled(true);
    m_controls.cmdReset->setEnabled(true);
    runFind->hide();
    // Listeners learn of the connection only after the transfer has run.
    emit controllerConnected(true);
    m_controls.cmdQLVRefreshStop->setEnabled(false);
    window()->unsetCursor();
}

} // namespace wizard
