#include "controls/ProgressBar.h"
#include "controls/ProgressBarSink.h"
#include "mainwindow/ComboChoiceList.h"
#include "mainwindow/WizardControls.h"
#include "mainwindow/frmWizard.h"

#include "commands/IRDeviceCommands.h"
#include "link/ReadAll.h"
#include "link/Search.h"
#include "link/SystemCommands.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

const QString CRLF = QStringLiteral("\r\n");
const QString UnknownVersion = QStringLiteral("Version: ???");
constexpr int ClosePauseMs = 100;
constexpr int ReplyTries = 100;

// A pulled adapter is noticed within this time when nothing is sent.
constexpr int PortWatchMs = 1000;
// How often the report of a lost port looks whether the run that noticed it has ended.
constexpr int PortLostRetryMs = 50;

constexpr int ErrorBox = platform::vbCritical | platform::vbMsgBoxSetForeground;

} // namespace

void frmWizard::cmdSearchCom_Click() {
    (void)runOnLink([this] {
        setCursor(Qt::WaitCursor);
        closePort();
        showSearching();
        if (searchEndsHere(searchForController()))
            return;
        if (MsgBox(LanguageText[msg::Found] + CRLF + LanguageText[msg::AskReadData] + CRLF +
                       LanguageText[msg::ReadOverwrites],
                   platform::vbYesNo | platform::vbQuestion | platform::vbMsgBoxSetForeground) ==
            platform::vbYes) {
            connectAndReadAll();
        } else {
            connectWithoutReading();
        }
    });
}

// Nothing answered, or the user chose to quit meanwhile: the page goes back to searching. Only the first
// is reported; a search that the quit stopped found nothing because it was stopped, not because the
// controller is missing, and a controller it did find is of no use to a program that ends.
bool frmWizard::searchEndsHere(const QString &reply) {
    if (reply != modSendcode::NotFound && !m_quitConfirmed)
        return false;
    if (!m_quitConfirmed)
        MsgBox(LanguageText[msg::NotFound] + CRLF + modLanguage::ErrorCauseText, ErrorBox);
    setSearchFailedState();
    return true;
}

// Refreshes the port list, then probes the ports and baud rates while the search's Stop button is offered.
// The version line shows what answered; NotFound when nothing did or the search was stopped.
QString frmWizard::searchForController() {
    modSendcode::SearchAbort = false;

    auto *ports = controlAs<QComboBox>(QStringLiteral("Combo1"));
    auto *bauds = controlAs<QComboBox>(QStringLiteral("Combo2"));
    auto *parities = controlAs<QComboBox>(QStringLiteral("Combo3"));
    auto *runFind = controlAs<QLabel>(QStringLiteral("lblRunFind"));
    auto *stop = controlAs<QPushButton>(QStringLiteral("cmdSearchStopCOM"));
    auto *version = controlAs<QLabel>(QStringLiteral("lblModulVersionView"));

    runFind->setText(QStringLiteral("Refresh COMs..."));
    FillComPortList(*ports);
    stop->show();
    stop->repaint();
    runFind->setText(QStringLiteral("Search..."));
    version->setText(UnknownVersion);

    ComboChoiceList portList(*ports), baudList(*bauds), parityList(*parities);
    const QString reply = modSendcode::SearchController(portList, baudList, parityList);

    version->setText(QStringLiteral("Version: ") + reply);
    stop->hide();
    stop->repaint();
    return reply;
}

void frmWizard::cmdSearchStopCOM_Click() {
    modSendcode::SearchAbort = true;
}

void frmWizard::connectAndReadAll() {
    if (!openFoundPort()) {
        MsgBox(LanguageText[msg::PortNotOpened], ErrorBox);
        setSearchFailedState();
        return;
    }
    showLamp(true);
    controlAs<QLabel>(QStringLiteral("lblRunFind"))->setText(LanguageText[msg::Reading]);
    lockSecondaryWindows(true);
    ProgressBarSink progress(*controlAs<ProgressBar>(QStringLiteral("PBReadQLV")));
    // Its failures are the sequence's own boxes; the connection stays up whatever it reports.
    (void)modSendcode::ReadAllSettings(progress, this);
    readIRVersion();
    FillTabCtrl();
    FillCtrl();
    lockSecondaryWindows(false);
    setConnectedState();
}

// The user keeps the project: only what describes the controller itself is read, and the echo flags
// go on for the time of the connection.
void frmWizard::connectWithoutReading() {
    if (!openFoundPort()) {
        // Without a port nothing of the connection can work; report it as the reading path does.
        MsgBox(LanguageText[msg::PortNotOpened], ErrorBox);
        setSearchFailedState();
        return;
    }
    showLamp(true);
    if (!modChannel::GetExpertInfo(this))
        MsgBox(LanguageText[msg::TransferFailed], ErrorBox);
    project::ControllerStateRecord &state = project::ProjectData.ControllerState;
    // A failed read leaves the flags as they were; they still go back on disconnect.
    if (!modProg::GetModeFlags(state.VolumeScale, state.EchoFlag1, state.EchoFlag2, state.EchoFlag3,
                               state.ModeFlag5))
        MsgBox(LanguageText[msg::StepFailed] + QStringLiteral(" GetModeFlags"), ErrorBox);
    showControllerOptions();
    modProg::SetModeFlags(state.VolumeScale != 0, true, true, true, false);
    readIRVersion();
    setConnectedState();
    // It tells the user what the answer to the reading question left out; one who is quitting needs none.
    if (!m_quitConfirmed)
        MsgBox(LanguageText[msg::UserStopped], platform::vbExclamation | platform::vbMsgBoxSetForeground);
}

// The controller answered on the port and baud rate the lists show; it is always spoken to without parity.
bool frmWizard::openFoundPort() {
    QString parity = QStringLiteral("N");
    (void)modRS232::OpenPort(controlAs<QComboBox>(QStringLiteral("Combo1"))->currentText().trimmed(),
                             controlAs<QComboBox>(QStringLiteral("Combo2"))->currentText().trimmed(), parity);
    return portIsOpen();
}

void frmWizard::cmdPortClose_Click() {
    (void)runOnLink([this] {
        if (portIsOpen())
            sendModeFlagsBack();
        modRS232::LinkPause(ClosePauseMs);
        setControlsEnabled({"cmdSearchCom"}, true);
        setControlsEnabled({"cmdPortClose"}, false);
        controlAs<QTimer>(QStringLiteral("tmrPriVideo"))->stop();
        showControllerWorkAvailable(false);
        showLamp(false);
        closePort();
    });
}

void frmWizard::watchForLostPort() {
    modRS232::setPortLostHandler([this](const QString &reason) { portLost(reason); });
    m_portWatch = new QTimer(this);
    m_portWatch->setInterval(PortWatchMs);
    connect(m_portWatch, &QTimer::timeout, this, [] { modRS232::CheckPort(); });
    m_portWatch->start();
}

void frmWizard::portLost(const QString &reason) {
    showLamp(false);
    m_portLostReason = reason;
    if (!m_portLostPending) {
        m_portLostPending = true;
        QTimer::singleShot(0, this, &frmWizard::showPortLost);
    }
}

// As closing the connection leaves the page, with nothing sent: the port is gone.
void frmWizard::showPortLost() {
    if (m_runDepth > 0 || modRS232::LinkBusy()) {
        QTimer::singleShot(PortLostRetryMs, this, &frmWizard::showPortLost);
        return;
    }
    m_portLostPending = false;
    setControlsEnabled({"cmdSearchCom"}, true);
    setControlsEnabled({"cmdPortClose"}, false);
    controlAs<QTimer>(QStringLiteral("tmrPriVideo"))->stop();
    showControllerWorkAvailable(false);
    showLamp(false);
    MsgBox(LanguageText[msg::PortLost].arg(
               controlAs<QComboBox>(QStringLiteral("Combo1"))->currentText().trimmed(), m_portLostReason),
           ErrorBox);
}

void frmWizard::Combo5_Click() {
    if (SuppressEvents != 0)
        return;
    auto *newBaud = controlAs<QComboBox>(QStringLiteral("Combo5"));
    const QString command = QStringLiteral("PU") + newBaud->currentText().left(1) + QLatin1Char('\r');
    if (!portIsOpen()) {
        MsgBox(LanguageText[msg::BaudNotChanged] + CRLF + LanguageText[msg::PortClosed], ErrorBox);
        return;
    }
    // Any reply counts as the switch. The port itself stays at its old rate until the next search.
    if (modRS232::SendReceive(command, ReplyTries, 0).isEmpty())
        return;
    controlAs<QComboBox>(QStringLiteral("Combo2"))->setCurrentIndex(newBaud->currentIndex());
}

void frmWizard::showSearching() {
    setControlsEnabled({"cmdSearchCom", "cmdPortClose"}, false);
    controlAs<QWidget>(QStringLiteral("lblRunFind"))->show();
    showControllerWorkAvailable(false);
    showLamp(false);
}

void frmWizard::setConnectedState() {
    showControllerWorkAvailable(true);
    controlAs<QWidget>(QStringLiteral("lblTransferWarn"))->show();
    setControlsEnabled({"cmdSearchCom"}, false);
    setControlsEnabled({"cmdPortClose"}, true);
    controlAs<QWidget>(QStringLiteral("lblRunFind"))->hide();
    setControlsEnabled({"picOptions", "Frame2RS232", "FrameTransfer"}, true);
    controlAs<QTimer>(QStringLiteral("tmrPriVideo"))->start();
    unsetCursor();
}

// What the search switched off stays off: no transfers, no resets, and the lamp stays red.
void frmWizard::setSearchFailedState() {
    setControlsEnabled({"cmdSearchCom"}, true);
    setControlsEnabled({"cmdPortClose"}, false);
    controlAs<QWidget>(QStringLiteral("lblTransferWarn"))->hide();
    controlAs<QWidget>(QStringLiteral("lblRunFind"))->hide();
    unsetCursor();
}

// The buttons that need the controller: transfer-all, factory settings and the audio/video reset.
void frmWizard::showControllerWorkAvailable(bool available) {
    setControlsEnabled({"CmdFactory", "cmdReset", "cmdQLVRefreshAll"}, available);
    showRefreshAllLook(available);
}

// The transfer-all icon and hint: the icon and a red hint when a transfer can start, the grey icon and a
// grey hint otherwise. The button itself is not touched.
void frmWizard::showRefreshAllLook(bool available) {
    controlAs<QWidget>(QStringLiteral("imgQLVRefreshAllDisabled"))->setVisible(!available);
    controlAs<QWidget>(QStringLiteral("imgQLVRefreshAll"))->setVisible(available);
    wizard::setTextColour(*controlAs<QWidget>(QStringLiteral("lblQLVRefreshAll")),
                          available ? wizard::hintRed : wizard::greyTextColour());
}

void frmWizard::showLamp(bool connected) {
    auto *lamp = controlAs<QLabel>(QStringLiteral("shpRS232ConnectionLED"));
    wizard::setPicture(*lamp, connected ? QStringLiteral("lamp-connected.svg")
                                        : QStringLiteral("lamp-disconnected.svg"));
    lamp->repaint();
}

// The windows that talk to the controller themselves wait while it is read.
void frmWizard::lockSecondaryWindows(bool locked) {
    setControlsEnabled({"cmdEditLAN", "cmdEditZEBBus", "cmdEditExpanded", "cmdService"}, !locked);
}

// After connecting, the controller's infrared version goes into the record; the page shows nothing of it.
void frmWizard::readIRVersion() {
    (void)modIRControl::GetIRVersion();
}
