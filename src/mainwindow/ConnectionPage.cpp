#include "mainwindow/ConnectionPage.h"

#include "mainwindow/ComboChoiceList.h"
#include "mainwindow/PageHost.h"
#include "mainwindow/WizardControls.h"

#include "commands/IRDeviceCommands.h"
#include "controls/ProgressBar.h"
#include "controls/ProgressBarSink.h"
#include "controls/RunEnd.h"
#include "controls/RunGate.h"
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
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <span>

namespace wizard {

namespace {

using modLanguage::LanguageText;
using platform::MsgBox;

using platform::vbCrLf;
const QString UnknownVersion = QStringLiteral("Version: ???");
constexpr int ClosePauseMs = 100;
constexpr int PortCount = 8;
constexpr int OutputCards = 10;

constexpr int ErrorBox = platform::vbCritical | platform::vbMsgBoxSetForeground;

// The rates the port is opened at, in the order the search tries them.
constexpr std::array PortBaudRates{9600, 19200, 38400, 57600, 4800};
// The rates the controller can be told to change to; the port list must offer each, as it follows the
// controller to its new rate.
constexpr std::array ControllerBaudRates{9600, 19200, 38400};
static_assert(std::ranges::all_of(ControllerBaudRates, [](int rate) {
    return std::ranges::find(PortBaudRates, rate) != PortBaudRates.end();
}));

// Each entry shows its rate and holds it as a number, which the code chooses by.
void fillRateList(QComboBox &list, std::span<const int> rates) {
    list.clear();
    for (const int rate : rates)
        list.addItem(QString::number(rate), rate);
    list.setCurrentIndex(0);
}

} // namespace

ConnectionPage::ConnectionPage(PageHost &host, QWidget *parent)
    : WizardPage(host, 1, parent), m_controls(buildConnectionPage(*this)) {
    const struct {
        QPushButton *button;
        void (ConnectionPage::*handler)();
    } buttons[] = {
        {m_controls.cmdSearchCom, &ConnectionPage::cmdSearchCom_Click},
        {m_controls.cmdPortClose, &ConnectionPage::cmdPortClose_Click},
        {m_controls.cmdEditExpanded, &ConnectionPage::cmdEditExpanded_Click},
        {m_controls.cmdEditZEBBus, &ConnectionPage::cmdEditZEBBus_Click},
        {m_controls.cmdEditLAN, &ConnectionPage::cmdEditLAN_Click},
        {m_controls.cmdQLVRefreshAll, &ConnectionPage::cmdQLVRefreshAll_Click},
        {m_controls.CmdFactory, &ConnectionPage::CmdFactory_Click},
        {m_controls.cmdReset, &ConnectionPage::cmdReset_Click},
        {m_controls.cmdService, &ConnectionPage::cmdService_Click},
    };
    for (const auto &entry : buttons)
        runs::connect(entry.button, &QPushButton::clicked, this, entry.handler);
    // The runs' Stop buttons act during them.
    runs::connectAtHand(m_controls.cmdSearchStopCOM, &QPushButton::clicked, this,
                        &ConnectionPage::cmdSearchStopCOM_Click);
    runs::connectAtHand(m_controls.cmdQLVRefreshStop, &QPushButton::clicked, this,
                        &ConnectionPage::cmdQLVRefreshStop_Click);
    // Code that selects an entry raises the handler as a click does.
    runs::connect(m_controls.controllerBaudList, &QComboBox::currentIndexChanged, this,
                  &ConnectionPage::changeControllerBaud);
}

QList<QWidget *> ConnectionPage::atHandDuringRuns() const {
    return {m_controls.cmdSearchStopCOM, m_controls.cmdQLVRefreshStop};
}

void ConnectionPage::cmdSearchCom_Click() {
    (void)host().runOnLink([this] {
        window()->setCursor(Qt::WaitCursor);
        modRS232::ClosePort();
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
bool ConnectionPage::searchEndsHere(const QString &reply) {
    if (reply != modSendcode::NotFound && !runs::quitRequested())
        return false;
    if (!runs::quitRequested())
        MsgBox(LanguageText[msg::NotFound] + vbCrLf + modLanguage::ErrorCauseText, ErrorBox);
    setSearchFailedState();
    return true;
}

// Refreshes the port list, then probes the ports and baud rates while the search's Stop button is offered.
// The version line shows what answered; NotFound when nothing did or the search was stopped.
QString ConnectionPage::searchForController() {
    QComboBox *ports = m_controls.portList;
    QLabel *runFind = m_controls.lblRunFind;
    QPushButton *stop = m_controls.cmdSearchStopCOM;
    QLabel *version = m_controls.lblModulVersionView;

    runFind->setText(QStringLiteral("Refresh COMs..."));
    FillComPortList(*ports);
    stop->show();
    stop->repaint();
    runFind->setText(QStringLiteral("Search..."));
    version->setText(UnknownVersion);

    ComboChoiceList portList(*ports), baudList(*m_controls.baudList), parityList(*m_controls.parityList);
    const QString reply = modSendcode::SearchController(portList, baudList, parityList);

    version->setText(QStringLiteral("Version: ") + reply);
    stop->hide();
    stop->repaint();
    return reply;
}

void ConnectionPage::cmdSearchStopCOM_Click() {
    runs::requestStop();
}

void ConnectionPage::connectAndReadAll() {
    if (!openFoundPort()) {
        modSendcode::RunMsgBox(LanguageText[msg::PortNotOpened], ErrorBox);
        setSearchFailedState();
        return;
    }
    host().showLamp(true);
    m_controls.lblRunFind->setText(LanguageText[msg::Reading]);
    ProgressBarSink progress(*m_controls.PBReadQLV);
    // Its failures are the sequence's own boxes; the connection stays up whatever it reports.
    m_modeFlagsUnread = !modSendcode::ReadAllSettings(progress, this).modeFlagsRead;
    if (!modSendcode::RunCutShort())
        readIRVersion();
    host().refillPages();
    setConnectedState();
    controls::tellRunEnd(*this, LanguageText[msg::ReadEnded]);
}

// The user keeps the project: only what describes the controller itself is read, and the echo flags
// go on for the time of the connection.
void ConnectionPage::connectWithoutReading() {
    if (!openFoundPort()) {
        // Without a port nothing of the connection can work; report it as the reading path does.
        MsgBox(LanguageText[msg::PortNotOpened], ErrorBox);
        setSearchFailedState();
        return;
    }
    host().showLamp(true);
    // A quit or a lost port cuts the connection short: nothing more is asked of the controller or shown.
    if (!modChannel::GetExpertInfo(this))
        modSendcode::RunMsgBox(LanguageText[msg::TransferFailed], ErrorBox);
    if (!modSendcode::RunCutShort()) {
        m_modeFlagsUnread = !modSendcode::ReadModeFlagsForConnection(nullptr);
        emit controllerOptionsRead();
    }
    if (!modSendcode::RunCutShort())
        readIRVersion();
    setConnectedState();
    // It tells the user what the answer to the reading question left out; one who is quitting needs none.
    modSendcode::RunMsgBox(LanguageText[msg::UserStopped],
                           platform::vbExclamation | platform::vbMsgBoxSetForeground);
}

// The controller answered on the port and baud rate the lists show; it is always spoken to without parity.
bool ConnectionPage::openFoundPort() {
    m_modeFlagsUnread = true;
    QString parity = QStringLiteral("N");
    (void)modRS232::OpenPort(portName(), ComboChoiceList(*m_controls.baudList).text().trimmed(), parity);
    return modRS232::PortIsOpen();
}

void ConnectionPage::cmdPortClose_Click() {
    (void)host().runOnLink([this] {
        if (!sendModeFlagsBack())
            modSendcode::RunMsgBox(LanguageText[msg::StepFailed] + QStringLiteral(" SetModeFlags"), ErrorBox);
        modRS232::LinkPause(ClosePauseMs);
        showDisconnected();
        modRS232::ClosePort();
    });
}

// As closing the connection leaves the page, with nothing sent.
void ConnectionPage::showDisconnected() {
    offerConnectionWork(false);
    emit controllerConnected(false);
    host().showLamp(false);
}

QString ConnectionPage::portName() const {
    return ComboChoiceList(*m_controls.portList).text().trimmed();
}

void ConnectionPage::changeControllerBaud() {
    if (SuppressEvents)
        return;
    QComboBox *newBaud = m_controls.controllerBaudList;
    if (!modRS232::PortIsOpen()) {
        MsgBox(LanguageText[msg::BaudNotChanged] + vbCrLf + LanguageText[msg::PortClosed], ErrorBox);
        return;
    }
    // The port itself stays at its old rate until the next search. A lost port is reported by the window,
    // once.
    const int rate = newBaud->currentData().toInt();
    (void)host().exchangeOnLink([this, rate] {
        if (!modProg::SetControllerBaudRate(QString::number(rate))) {
            modSendcode::RunMsgBox(LanguageText[msg::BaudNotChanged], ErrorBox);
            return;
        }
        // By the rate, not the position: the two lists need not hold a rate at the same place.
        m_controls.baudList->setCurrentIndex(m_controls.baudList->findData(rate));
    });
}

void ConnectionPage::showSearching() {
    m_controls.cmdSearchCom->setEnabled(false);
    m_controls.cmdPortClose->setEnabled(false);
    m_controls.lblRunFind->show();
    showControllerWorkAvailable(false);
    host().showLamp(false);
}

void ConnectionPage::setConnectedState() {
    offerConnectionWork(true);
    m_controls.lblTransferWarn->show();
    m_controls.lblRunFind->hide();
    emit controllerConnected(true);
    window()->unsetCursor();
}

// What the search switched off stays off: no transfers, no resets, and the lamp stays red.
void ConnectionPage::setSearchFailedState() {
    m_controls.cmdSearchCom->setEnabled(true);
    m_controls.cmdPortClose->setEnabled(false);
    m_controls.lblTransferWarn->hide();
    m_controls.lblRunFind->hide();
    window()->unsetCursor();
}

// Connected, the page offers closing the connection and the work that needs the controller; otherwise the
// search.
void ConnectionPage::offerConnectionWork(bool connected) {
    m_controls.cmdSearchCom->setEnabled(!connected);
    m_controls.cmdPortClose->setEnabled(connected);
    showControllerWorkAvailable(connected);
}

// The buttons that need the controller: transfer-all, factory settings and the audio/video reset.
void ConnectionPage::showControllerWorkAvailable(bool available) {
    for (QPushButton *button : {m_controls.CmdFactory, m_controls.cmdReset, m_controls.cmdQLVRefreshAll})
        button->setEnabled(available);
    showRefreshAllLook(available);
}

void ConnectionPage::showRefreshAllLook(bool available) {
    showTransferLook(*m_controls.lblQLVRefreshAll, *m_controls.imgQLVRefreshAll,
                     *m_controls.imgQLVRefreshAllDisabled, available);
}

// After connecting, the controller's infrared version goes into the record; the page shows nothing of it.
// A failed read keeps the old value: a version that could not be read keeps the record's, and the step is
// named as the read's own steps are.
void ConnectionPage::readIRVersion() {
    if (!modIRControl::GetIRVersion())
        modSendcode::RunMsgBox(LanguageText[msg::StepFailed] + QStringLiteral(" GetIRVersion"), ErrorBox);
}

void ConnectionPage::fillLists() {
    const controls::ScopedFlag filling(SuppressEvents);
    fillSerialLists();
    FillComPortList(*m_controls.portList);
    fillComponentList();
}

void ConnectionPage::fillSerialLists() {
    fillRateList(*m_controls.baudList, PortBaudRates);
    QComboBox *parity = m_controls.parityList;
    parity->clear();
    parity->addItems({"None", "Odd", "Even", "Mark", "Space"});
    parity->setCurrentIndex(0);
    fillRateList(*m_controls.controllerBaudList, ControllerBaudRates);
}

void ConnectionPage::fillComponentList() {
    QListWidget *list = m_controls.listQLVComponents;
    list->clear();
    const int rowHeight = list->property("rowHeight").toInt();
    auto addRow = [&](const QString &text) {
        auto *row = new QListWidgetItem(text, list);
        row->setSizeHint(QSize(0, rowHeight));
    };
    for (int card = 0; card < OutputCards; ++card)
        addRow(LanguageText[msg::OutputCard] + QLatin1Char(' ') + QString::number(card + 1));
    addRow(LanguageText[msg::LanCard]);
    addRow(LanguageText[msg::KnxModule]);
    addRow(LanguageText[msg::ExpansionCard]);
    for (int element = 0; element <= OutputCards + 2; ++element)
        setComponentPicture(element, false);
}

// The mark beside a row is a picture; a screen reader hears with the row what its legend under the list
// says of it ("Ausgangskarte 9: Nicht vorhanden").
void ConnectionPage::setComponentPicture(int element, bool present) {
    const QLabel *source = m_controls.imgExist[present ? 1 : 0];
    QLabel *mark = m_controls.imgQLVComponents[element];
    mark->setPixmap(source->pixmap());
    mark->setProperty("pictureFile", source->property("pictureFile"));
    if (QListWidgetItem *row = m_controls.listQLVComponents->item(element)) {
        QString legend = (present ? m_controls.lblInfo2 : m_controls.lblInfo1)->text().trimmed();
        if (legend.startsWith(QLatin1Char('=')))
            legend = legend.mid(1).trimmed();
        row->setData(Qt::AccessibleTextRole, QStringLiteral("%1: %2").arg(row->text(), legend));
    }
}

// The connection switched the echo flags on; the controller gets back the flags the record holds now.
// A failed read keeps the old value: flags that were not read in this connection are written neither at its
// start nor here, and stay as the controller has them.
bool ConnectionPage::sendModeFlagsBack() {
    if (m_modeFlagsUnread || !modRS232::PortIsOpen())
        return true;
    const project::ControllerStateRecord &state = project::ProjectData.ControllerState;
    return modProg::SetModeFlags(state.VolumeScale != 0, state.EchoFlag1 != 0, state.EchoFlag2 != 0,
                                 state.EchoFlag3 != 0, state.ModeFlag5 != 0);
}

void ConnectionPage::SetComponentMark(int element, bool present) {
    setComponentPicture(element, present);
}

void ConnectionPage::FillComPortList(QComboBox &list) {
    window()->setCursor(Qt::WaitCursor);
    const int selected = list.currentIndex();
    list.clear();
    for (int port = 1; port <= PortCount; ++port) {
        const QString name = QStringLiteral("COM%1:").arg(port);
        const int maxBaud = modRS232::GetPortMaxBaud(name);
        list.addItem(maxBaud > 0 ? name : QStringLiteral("----"), maxBaud);
    }
    list.setCurrentIndex(selected < 0 ? 0 : selected);
    window()->unsetCursor();
}

} // namespace wizard
