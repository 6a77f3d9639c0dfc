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
#include "platform/Encoding.h"
#include "project/ProjectRecord.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

using platform::vbCrLf;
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
        if (MsgBox(LanguageText[msg::Found] + vbCrLf + LanguageText[msg::AskReadData] + vbCrLf +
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
        MsgBox(LanguageText[msg::NotFound] + vbCrLf + modLanguage::ErrorCauseText, ErrorBox);
    setSearchFailedState();
    return true;
}

// Refreshes the port list, then probes the ports and baud rates while the search's Stop button is offered.
// The version line shows what answered; NotFound when nothing did or the search was stopped.
QString frmWizard::searchForController() {
    modSendcode::SearchAbort = false;

    QComboBox *ports = m_connection.Combo1;
    QLabel *runFind = m_connection.lblRunFind;
    QPushButton *stop = m_connection.cmdSearchStopCOM;
    QLabel *version = m_connection.lblModulVersionView;

    runFind->setText(QStringLiteral("Refresh COMs..."));
    FillComPortList(*ports);
    stop->show();
    stop->repaint();
    runFind->setText(QStringLiteral("Search..."));
    version->setText(UnknownVersion);

    ComboChoiceList portList(*ports), baudList(*m_connection.Combo2), parityList(*m_connection.Combo3);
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
    m_connection.lblRunFind->setText(LanguageText[msg::Reading]);
    lockSecondaryWindows(true);
    ProgressBarSink progress(*m_connection.PBReadQLV);
    // Its failures are the sequence's own boxes; the connection stays up whatever it reports.
    m_modeFlagsUnread = !modSendcode::ReadAllSettings(progress, this).modeFlagsRead;
    if (!modSendcode::RunCutShort())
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
    // A quit or a lost port cuts the connection short: nothing more is asked of the controller or shown.
    if (!modChannel::GetExpertInfo(this) && !modSendcode::RunCutShort())
        MsgBox(LanguageText[msg::TransferFailed], ErrorBox);
    if (!modSendcode::RunCutShort()) {
        m_modeFlagsUnread = !modSendcode::ReadModeFlagsForConnection(nullptr);
        showControllerOptions();
    }
    if (!modSendcode::RunCutShort())
        readIRVersion();
    setConnectedState();
    // It tells the user what the answer to the reading question left out; one who is quitting needs none.
    if (!modSendcode::RunCutShort())
        MsgBox(LanguageText[msg::UserStopped], platform::vbExclamation | platform::vbMsgBoxSetForeground);
}

// The controller answered on the port and baud rate the lists show; it is always spoken to without parity.
bool frmWizard::openFoundPort() {
    m_modeFlagsUnread = true;
    QString parity = QStringLiteral("N");
    (void)modRS232::OpenPort(m_connection.Combo1->currentText().trimmed(),
                             m_connection.Combo2->currentText().trimmed(), parity);
    return portIsOpen();
}

void frmWizard::cmdPortClose_Click() {
    (void)runOnLink([this] {
        if (!sendModeFlagsBack() && !modSendcode::RunCutShort())
            MsgBox(LanguageText[msg::StepFailed] + QStringLiteral(" SetModeFlags"), ErrorBox);
        modRS232::LinkPause(ClosePauseMs);
        setControlsEnabled({m_connection.cmdSearchCom}, true);
        setControlsEnabled({m_connection.cmdPortClose}, false);
        setVideoPriorityPoll(false);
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
    setControlsEnabled({m_connection.cmdSearchCom}, true);
    setControlsEnabled({m_connection.cmdPortClose}, false);
    setVideoPriorityPoll(false);
    showControllerWorkAvailable(false);
    showLamp(false);
    MsgBox(LanguageText[msg::PortLost].arg(m_connection.Combo1->currentText().trimmed(), m_portLostReason),
           ErrorBox);
}

void frmWizard::Combo5_Click() {
    if (SuppressEvents != 0)
        return;
    QComboBox *newBaud = m_connection.Combo5;
    const QString command = QStringLiteral("PU") + newBaud->currentText().left(1) + QLatin1Char('\r');
    if (!portIsOpen()) {
        MsgBox(LanguageText[msg::BaudNotChanged] + vbCrLf + LanguageText[msg::PortClosed], ErrorBox);
        return;
    }
    // Any reply counts as the switch. The port itself stays at its old rate until the next search.
    if (modRS232::SendReceive(command, ReplyTries, 0).isEmpty())
        return;
    m_connection.Combo2->setCurrentIndex(newBaud->currentIndex());
}

void frmWizard::showSearching() {
    setControlsEnabled({m_connection.cmdSearchCom, m_connection.cmdPortClose}, false);
    m_connection.lblRunFind->show();
    showControllerWorkAvailable(false);
    showLamp(false);
}

void frmWizard::setConnectedState() {
    showControllerWorkAvailable(true);
    m_connection.lblTransferWarn->show();
    setControlsEnabled({m_connection.cmdSearchCom}, false);
    setControlsEnabled({m_connection.cmdPortClose}, true);
    m_connection.lblRunFind->hide();
    setControlsEnabled({m_frame.picOptions, m_connection.Frame2RS232, m_connection.FrameTransfer}, true);
    setVideoPriorityPoll(true);
    unsetCursor();
}

// What the search switched off stays off: no transfers, no resets, and the lamp stays red.
void frmWizard::setSearchFailedState() {
    setControlsEnabled({m_connection.cmdSearchCom}, true);
    setControlsEnabled({m_connection.cmdPortClose}, false);
    m_connection.lblTransferWarn->hide();
    m_connection.lblRunFind->hide();
    unsetCursor();
}

// The buttons that need the controller: transfer-all, factory settings and the audio/video reset.
void frmWizard::showControllerWorkAvailable(bool available) {
    setControlsEnabled({m_connection.CmdFactory, m_connection.cmdReset, m_connection.cmdQLVRefreshAll},
                       available);
    showRefreshAllLook(available);
}

// The transfer-all icon and hint: the icon and a red hint when a transfer can start, the grey icon and a
// grey hint otherwise. The button itself is not touched.
void frmWizard::showRefreshAllLook(bool available) {
    m_connection.imgQLVRefreshAllDisabled->setVisible(!available);
    m_connection.imgQLVRefreshAll->setVisible(available);
    wizard::setTextColour(*m_connection.lblQLVRefreshAll,
                          available ? wizard::hintRed : wizard::greyTextColour());
}

void frmWizard::showLamp(bool connected) {
    QLabel *lamp = m_frame.shpRS232ConnectionLED;
    wizard::setPicture(*lamp, connected ? QStringLiteral("lamp-connected.svg")
                                        : QStringLiteral("lamp-disconnected.svg"));
    lamp->repaint();
}

// The windows that talk to the controller themselves wait while it is read.
void frmWizard::lockSecondaryWindows(bool locked) {
    setControlsEnabled({m_connection.cmdEditLAN, m_connection.cmdEditZEBBus, m_connection.cmdEditExpanded,
                        m_connection.cmdService},
                       !locked);
}

// After connecting, the controller's infrared version goes into the record; the page shows nothing of it.
void frmWizard::readIRVersion() {
    (void)modIRControl::GetIRVersion();
}
