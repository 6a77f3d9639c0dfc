#include "controls/EntryBox.h"
#include "controls/ProgressBar.h"
#include "controls/RunEnd.h"
#include "lan/MWinsock.h"
#include "lan/OctetBar.h"
#include "lan/SearchResultLines.h"
#include "lan/Winsock.h"
#include "lan/clsICMP.h"
#include "lan/frmSearchLAN.h"
#include "platform/Boxes.h"
#include "platform/Events.h"
#include "text/FormLanguage.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr int pingTimeoutMs = 10;
// How long a probe waits for a host's login prompt.
constexpr int probeWaitMs = 1000;
// A host that talks on without asking for a login is kept only this far back, with the end where a prompt
// may have begun.
constexpr qsizetype probeTextLongest = 4096;
constexpr qsizetype probeTailKept = 16;
const QString idleNumber = QStringLiteral("1 - 254");

} // namespace

bool frmSearchLAN::beginRun() {
    if (!CheckIPRange())
        return false;
    // Stop, and a result picked to end the search with it, stay at hand; Stop keeps the focus.
    cmdStop->setEnabled(true);
    m_gate.emplace(*this, QList<QWidget *>{cmdStop, listIPAdr}, cmdStop);
    if (!m_gate->acquired()) {
        m_gate.reset();
        cmdStop->setEnabled(false);
        return false;
    }
    // One operation at a time, at one gate: the run takes its range as it begins, and nothing that reaches
    // the boxes or bars meanwhile moves it.
    m_range = {rangePrefix(), m_octetBars[3]->octet(), m_octetBars[4]->octet()};
    searchProgress->setMin(1);
    searchProgress->setMax(254);
    searchProgress->setPosition(0);
    listIPAdr->clear();
    return true;
}

void frmSearchLAN::endRun() {
    searchProgress->setPosition(0);
    lblNumber->setText(idleNumber);
    lblInfo->setText(modLanguage::FormText(msg::StandingBy));
    cmdStop->setEnabled(false);
    m_gate.reset();
    controls::tellRunEnd(*this, modLanguage::LanguageText[msg::SearchEnded].arg(listIPAdr->count()));
}

void frmSearchLAN::showStep(int number) {
    searchProgress->setPosition(number);
    lblNumber->setText(QString::number(number));
}

// The range check has taken the three parts into their bars, so the bars give the parts as plain decimal
// numbers.
QString frmSearchLAN::rangePrefix() const {
    QString prefix;
    for (int i = 0; i < 3; ++i)
        prefix += QString::number(m_octetBars[i]->octet()) + QLatin1Char('.');
    return prefix;
}

QString frmSearchLAN::stepAddress(int number) const {
    return m_range.prefix + QString::number(number);
}

void frmSearchLAN::cmdSearchPing_Click() {
    const QString echoProblem = clsICMP::EchoUnavailableReason();
    if (!echoProblem.isEmpty()) {
        platform::MsgBox(modLanguage::LanguageText[msg::EchoUnavailable].arg(echoProblem),
                         platform::vbExclamation | platform::vbMsgBoxSetForeground, platform::programTitle);
        return;
    }
    if (!beginRun())
        return;
    pingResponders->clear();
    objICMP->setSendTimeout(pingTimeoutMs);
    bool stopped = false;
    for (int n = m_range.first; n <= m_range.last; ++n) {
        showStep(n);
        const QString address = stepAddress(n);
        lblInfo->setText(modLanguage::LanguageText[msg::PingStep].arg(address));
        objICMP->getPing(address, 255, 1);
        platform::DoEvents();
        if (runs::stopRequested()) {
            stopped = true;
            break;
        }
    }
    if (!stopped)
        probeResponders();
    endRun();
}

void frmSearchLAN::probeResponders() {
    lblNumber->setText(idleNumber);
    searchProgress->setMin(0);
    searchProgress->setMax(pingResponders->count() - 1);
    // Every wait ends: Stop (and closing the window, which stops too) ends the probes as it ends the pings,
    // as a long list of responders costs a second each. What was found so far stays in the list.
    for (int i = 0; i < pingResponders->count() && !runs::stopRequested(); ++i) {
        searchProgress->setPosition(i);
        lblInfo->setText(modLanguage::LanguageText[msg::ProbeStep].arg(pingResponders->item(i)->text()));
        pingResponders->setCurrentRow(i);
        (void)ProbeLogin(pingResponders->item(i)->text());
    }
}

void frmSearchLAN::objICMP_PingResponce(const QString &strRespondingHost) {
    if (strRespondingHost.startsWith(m_range.prefix))
        pingResponders->addItem(strRespondingHost.left(15));
}

bool frmSearchLAN::ProbeLogin(const QString &address) {
    if (!MWinsock::IsIPAddress(address) || !search_DataSocket)
        return false;
    Winsock &socket = *search_DataSocket;
    socket.CloseConnection();
    socket.setProtocol(sckTCPProtocol);
    socket.setTextMode(0);
    socket.setRemoteHost(address);
    socket.setRemotePort(m_probePort);
    m_probeReceived.clear();
    socket.Connect();
    // Stop ends the wait at once.
    platform::WaitUntil([] { return runs::stopRequested(); }, probeWaitMs);
    socket.CloseConnection();
    return true;
}

void frmSearchLAN::search_DataSocket_DataArrival() {
    m_probeReceived += search_DataSocket->GetDataAsString();
    if (m_probeReceived.size() > probeTextLongest)
        m_probeReceived = m_probeReceived.right(probeTailKept);
    if (!m_probeReceived.contains(QLatin1String("login:"), Qt::CaseInsensitive))
        return;
    m_probeReceived.clear();
    if (QListWidgetItem *probed = pingResponders->currentItem())
        listIPAdr->addItem(probed->text());
    search_DataSocket->CloseConnection();
}

void frmSearchLAN::search_DataSocket_CloseConnection() {
    search_DataSocket->CloseConnection();
}

void frmSearchLAN::cmdSearchMAC_Click() {
    if (!beginRun())
        return;
    QStringList bytes;
    for (const EntryBox *box : txtMACAdr)
        bytes << box->text();
    const QString target = bytes.join(QLatin1Char('-')).toUpper();
    const QString prefix = lanSearch::ModuleMacPrefix();
    const bool findAll = chkFindAllVelk->isChecked();
    for (int n = m_range.first; n <= m_range.last; ++n) {
        showStep(n);
        const QString address = stepAddress(n);
        QString macAddress;
        if (m_macLookup(address, macAddress, QStringLiteral("-"))) {
            const QString found = macAddress.toUpper();
            if (findAll ? found.left(8) == prefix : found == target) {
                listIPAdr->addItem(lanSearch::hardwareResultLine(address, macAddress));
                // Searching for every module goes on to the end of the range; one address is one module.
                if (!findAll)
                    break;
            }
        }
        platform::DoEvents();
        if (runs::stopRequested())
            break;
    }
    endRun();
}
