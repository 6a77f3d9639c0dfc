#include "mainwindow/WholeRecordTransfer.h"
#include "mainwindow/frmWizard.h"

#include "controls/ProgressBar.h"
#include "platform/Boxes.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QLabel>
#include <QTimer>

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

const QString CRLF = QStringLiteral("\r\n");

constexpr int question = platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground;
constexpr int error = platform::vbCritical | platform::vbMsgBoxSetForeground;
constexpr int warning = platform::vbExclamation | platform::vbMsgBoxSetForeground;

} // namespace

void frmWizard::TransferAllData() {
    WholeRecordTransfer transfer(*controlAs<ProgressBar>(QStringLiteral("PBTransfer")),
                                 *controlAs<QLabel>(QStringLiteral("lblTransferStatus")), StopTransfer);
    transfer.run();
}

void frmWizard::cmdQLVRefreshAll_Click() {
    (void)runOnLink([this] {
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
    controlAs<QWidget>(QStringLiteral("lblTransferWarn"))->show();
    setCursor(Qt::WaitCursor);
    setControlsEnabled({"CmdFactory", "cmdReset"}, false);
    controlAs<QWidget>(QStringLiteral("cmdQLVRefreshStop"))->setEnabled(true);
    showRefreshAllLook(false);
    showLamp(true);

    TransferAllData();

    controlAs<QWidget>(QStringLiteral("cmdQLVRefreshStop"))->setEnabled(false);
    setControlsEnabled({"CmdFactory", "cmdReset"}, true);
    // The port is still open and the button enabled, so the page offers the next transfer again.
    showRefreshAllLook(true);
    unsetCursor();
}

void frmWizard::searchThenTransfer() {
    setCursor(Qt::WaitCursor);
    setControlsEnabled({"cmdSearchCom", "cmdPortClose", "CmdFactory", "cmdReset"}, false);
    controlAs<QWidget>(QStringLiteral("lblRunFind"))->show();

    if (searchEndsHere(searchForController()))
        return;
    if (MsgBox(LanguageText[msg::Found] + CRLF + LanguageText[msg::AskSendData], question) !=
        platform::vbYes) {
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

    controlAs<QWidget>(QStringLiteral("cmdQLVRefreshStop"))->setEnabled(true);
    setControlsEnabled({"cmdSearchCom"}, false);
    setControlsEnabled({"cmdPortClose"}, true);
    auto *runFind = controlAs<QLabel>(QStringLiteral("lblRunFind"));
    runFind->setText(LanguageText[msg::Writing]);
    runFind->show();
    setControlsEnabled({"picOptions", "FrameRS232", "Frame2RS232"}, false);
    showLamp(true);

    TransferAllData();

    setControlsEnabled({"picOptions", "FrameRS232", "Frame2RS232"}, true);
    showRefreshAllLook(true);
    runFind->hide();
    controlAs<QTimer>(QStringLiteral("tmrPriVideo"))->start();
    controlAs<QWidget>(QStringLiteral("cmdQLVRefreshStop"))->setEnabled(false);
    setControlsEnabled({"CmdFactory", "cmdReset"}, true);
    unsetCursor();
}
