#include "mainwindow/ComboChoiceList.h"
#include "mainwindow/ConnectionPageState.h"
#include "mainwindow/WholeRecordTransfer.h"
#include "mainwindow/frmWizard.h"

#include "controls/ProgressBar.h"
#include "link/Search.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "text/LanguageText.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

constexpr int MsgRefreshQuestion = 608;
constexpr int MsgNotFound = 609;
constexpr int MsgFound = 610;
constexpr int MsgSendQuestion = 611;
constexpr int MsgWriting = 612;
constexpr int MsgPortNotOpened = 613;
constexpr int MsgUserStopped = 614;

const QString CRLF = QStringLiteral("\r\n");

constexpr int question = platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground;
constexpr int error = platform::vbCritical | platform::vbMsgBoxSetForeground;
constexpr int warning = platform::vbExclamation | platform::vbMsgBoxSetForeground;

} // namespace

void frmWizard::connectTransferHandlers() {
    const struct {
        const char *button;
        void (frmWizard::*handler)();
    } buttons[] = {
        {"cmdQLVRefreshAll", &frmWizard::cmdQLVRefreshAll_Click},
        {"cmdQLVRefreshStop", &frmWizard::cmdQLVRefreshStop_Click},
        {"CmdFactory", &frmWizard::CmdFactory_Click},
        {"cmdReset", &frmWizard::cmdReset_Click},
        {"cmdSearchCom", &frmWizard::cmdSearchCom_Click},
        {"cmdSearchStopCOM", &frmWizard::cmdSearchStopCOM_Click},
        {"cmdPortClose", &frmWizard::cmdPortClose_Click},
    };
    for (const auto &entry : buttons)
        connect(controlAs<QPushButton>(QLatin1String(entry.button)), &QPushButton::clicked, this,
                entry.handler);
}

void frmWizard::TransferAllData() {
    WholeRecordTransfer transfer(*controlAs<ProgressBar>(QStringLiteral("PBTransfer")),
                                 *controlAs<QLabel>(QStringLiteral("lblTransferStatus")), StopTransfer);
    transfer.run();
}

void frmWizard::cmdQLVRefreshAll_Click() {
    // The button stays enabled during a transfer and window events are processed meanwhile; a second run
    // inside the first would interleave two transfers on the one port.
    if (m_transferRunning)
        return;
    StopTransfer = 0;
    if (MsgBox(LanguageText[MsgRefreshQuestion], question, QStringLiteral("Refresh")) != platform::vbYes)
        return;
    autoSave();
    m_transferRunning = true;
    if (portIsOpen())
        transferWithOpenPort();
    else
        searchThenTransfer();
    m_transferRunning = false;
}

void frmWizard::cmdQLVRefreshStop_Click() {
    StopTransfer = -1;
}

void frmWizard::transferWithOpenPort() {
    wizard::showControls(*this, {"lblTransferWarn"}, true);
    setCursor(Qt::WaitCursor);
    wizard::enableControls(*this, {"CmdFactory", "cmdReset"}, false);
    wizard::enableControls(*this, {"cmdQLVRefreshStop"}, true);
    wizard::showRefreshAllLook(*this, false);
    wizard::setConnectionLamp(*this, true);

    TransferAllData();

    wizard::enableControls(*this, {"cmdQLVRefreshStop"}, false);
    wizard::enableControls(*this, {"CmdFactory", "cmdReset"}, true);
    // The port is still open and the button enabled, so the page offers the next transfer again.
    wizard::showRefreshAllLook(*this, true);
    unsetCursor();
}

void frmWizard::searchThenTransfer() {
    setCursor(Qt::WaitCursor);
    wizard::enableControls(*this, {"cmdSearchCom", "cmdPortClose"}, false);
    wizard::showControls(*this, {"lblRunFind"}, true);
    wizard::enableControls(*this, {"CmdFactory", "cmdReset"}, false);

    const QString reply = searchForController();
    if (reply == modSendcode::NotFound) {
        MsgBox(LanguageText[MsgNotFound] + CRLF + modLanguage::ErrorCauseText, error);
        showSearchFailedState();
        return;
    }
    if (MsgBox(LanguageText[MsgFound] + CRLF + LanguageText[MsgSendQuestion], question) != platform::vbYes) {
        MsgBox(LanguageText[MsgUserStopped], warning);
        showSearchFailedState();
        return;
    }
    if (!openFoundPort()) {
        wizard::setConnectionLamp(*this, false);
        showSearchFailedState();
        return;
    }

    wizard::enableControls(*this, {"cmdQLVRefreshStop"}, true);
    wizard::enableControls(*this, {"cmdSearchCom"}, false);
    wizard::enableControls(*this, {"cmdPortClose"}, true);
    auto *runFind = controlAs<QLabel>(QStringLiteral("lblRunFind"));
    runFind->setText(LanguageText[MsgWriting]);
    runFind->show();
    wizard::enableControls(*this, {"picOptions", "FrameRS232", "Frame2RS232"}, false);
    wizard::setConnectionLamp(*this, true);

    TransferAllData();

    wizard::enableControls(*this, {"picOptions", "FrameRS232", "Frame2RS232"}, true);
    wizard::showRefreshAllLook(*this, true);
    runFind->hide();
    controlAs<QTimer>(QStringLiteral("tmrPriVideo"))->start();
    wizard::enableControls(*this, {"cmdQLVRefreshStop"}, false);
    wizard::enableControls(*this, {"CmdFactory", "cmdReset"}, true);
    unsetCursor();
}

// Refreshes the port list, then probes the ports and baud rates for the controller while the search's
// Stop button is offered. The version line shows what answered; NotFound when nothing did.
QString frmWizard::searchForController() {
    modSendcode::SearchAbort = false;
    auto *runFind = controlAs<QLabel>(QStringLiteral("lblRunFind"));
    runFind->setText(QStringLiteral("Refresh COMs..."));
    auto *ports = controlAs<QComboBox>(QStringLiteral("Combo1"));
    FillComPortList(*ports);

    auto *stop = controlAs<QPushButton>(QStringLiteral("cmdSearchStopCOM"));
    stop->show();
    stop->repaint();
    runFind->setText(QStringLiteral("Search..."));
    auto *version = controlAs<QLabel>(QStringLiteral("lblModulVersionView"));
    version->setText(QStringLiteral("Version: ???"));

    ComboChoiceList portList(*ports);
    ComboChoiceList baudList(*controlAs<QComboBox>(QStringLiteral("Combo2")));
    ComboChoiceList parityList(*controlAs<QComboBox>(QStringLiteral("Combo3")));
    const QString reply = modSendcode::SearchController(portList, baudList, parityList);

    version->setText(QStringLiteral("Version: ") + reply);
    stop->hide();
    stop->repaint();
    return reply;
}

// The controller answers without parity whatever the parity list shows. Message 613 when the port
// does not open.
bool frmWizard::openFoundPort() {
    QString parity = QStringLiteral("N");
    (void)modRS232::OpenPort(controlAs<QComboBox>(QStringLiteral("Combo1"))->currentText().trimmed(),
                             controlAs<QComboBox>(QStringLiteral("Combo2"))->currentText().trimmed(), parity);
    if (portIsOpen())
        return true;
    MsgBox(LanguageText[MsgPortNotOpened], error);
    return false;
}

void frmWizard::showSearchFailedState() {
    wizard::enableControls(*this, {"cmdSearchCom"}, true);
    wizard::enableControls(*this, {"cmdPortClose"}, false);
    wizard::showControls(*this, {"lblTransferWarn", "lblRunFind"}, false);
    unsetCursor();
}
