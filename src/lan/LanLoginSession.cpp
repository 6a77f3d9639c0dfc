#include "lan/LanLoginSession.h"

#include "lan/SessionChunks.h"
#include "platform/Boxes.h"
#include "text/LanguageText.h"

#include <QTimer>

namespace {

int portNumber(const QString &text) {
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 0;
}

void warnLoginRefused(int textId) {
    platform::MsgBox(modLanguage::LanguageText[textId],
                     platform::vbExclamation | platform::vbMsgBoxSetForeground,
                     QStringLiteral("Error Login"));
}

} // namespace

LanLoginSession::LanLoginSession(ILanSessionView &view, LanModuleConfigRecord &config)
    : m_view(view), m_config(config) {}

LanLoginSession::~LanLoginSession() {
    if (m_DataSocket)
        m_DataSocket->EventHandler = nullptr;
    for (auto &socket : m_retired)
        socket->EventHandler = nullptr;
}

bool LanLoginSession::IsConnected() const {
    return m_DataSocket && m_DataSocket->State() == SocketState::Connected;
}

void LanLoginSession::newSocket() {
    m_DataSocket = std::make_unique<Winsock>();
    m_DataSocket->EventHandler = this;
}

void LanLoginSession::retireSocket() {
    if (!m_DataSocket)
        return;
    m_DataSocket->EventHandler = nullptr;
    m_retired.push_back(std::move(m_DataSocket));
    const std::weak_ptr<int> alive = m_alive;
    QTimer::singleShot(0, [this, alive] {
        if (!alive.expired())
            freeRetiredSockets();
    });
}

void LanLoginSession::freeRetiredSockets() {
    m_retired.clear();
}

void LanLoginSession::ConnectLanModule(const QString &address, const QString &portText) {
    ResetDataSocket();
    m_DataSocket->setProtocol(sckTCPProtocol);
    m_DataSocket->setTextMode(0);
    m_DataSocket->setRemoteHost(address);
    m_DataSocket->setRemotePort(portNumber(portText));
    m_DataSocket->Connect();
}

void LanLoginSession::ResetDataSocket() {
    m_LoggedIn = false;
    m_Collecting = false;
    m_ReplyOK = true;
    if (m_DataSocket)
        m_DataSocket->CloseConnection(); // its handler below retires it
    retireSocket();
    newSocket();
    m_view.showLoggedOut();
}

bool LanLoginSession::SendCommand(const QString &command, bool synchronous) {
    return SendText(command + QLatin1Char('\r'), synchronous);
}

bool LanLoginSession::SendText(const QString &text, bool synchronous) {
    if (!IsConnected())
        return false;
    m_DataSocket->SendData(text, synchronous);
    return true;
}

void LanLoginSession::Connect(Winsock &Caller) {
    m_view.showStatus(QStringLiteral("TCP/IP-System: Connected to ") + Caller.RemoteHostIP() +
                          QStringLiteral(" from ") + Caller.LocalIP(),
                      false);
    m_view.showConnected();
}

void LanLoginSession::DataArrival(Winsock &Caller, qint32) {
    m_view.showBusy(true);
    const QString chunk = Caller.GetDataAsString();
    const std::weak_ptr<int> alive = m_alive;
    handleChunk(chunk);
    if (alive.expired())
        return;
    m_view.showBusy(false);
}

void LanLoginSession::handleChunk(const QString &chunk) {
    using lan::ChunkAction;
    switch (lan::classifyChunk(chunk, m_LoggedIn, m_Collecting)) {
    case ChunkAction::InvalidUser:
        ResetDataSocket();
        return warnLoginRefused(514);
    case ChunkAction::InvalidPassword:
        ResetDataSocket();
        return warnLoginRefused(515);
    case ChunkAction::SendPassword:
        m_DataSocket->SendData(m_view.loginPassword() + QLatin1Char('\r'));
        return;
    case ChunkAction::SendUser:
        m_DataSocket->SendData(m_view.loginUser() + QLatin1Char('\r'));
        return;
    case ChunkAction::Banner:
        m_LoggedIn = true;
        m_Collecting = false;
        m_ListingBuffer.clear();
        m_DataSocket->SendData(QStringLiteral("get\r"), true);
        return;
    case ChunkAction::StartListing:
        m_ListingBuffer = chunk;
        m_Collecting = true;
        return;
    case ChunkAction::StartFullListing:
        m_ListingBuffer = chunk;
        m_Collecting = true;
        return listingComplete();
    case ChunkAction::CompleteListing:
        m_ListingBuffer += chunk;
        return listingComplete();
    case ChunkAction::CollectListing:
        m_ListingBuffer += chunk;
        return;
    case ChunkAction::ReplyError:
        m_ReplyOK = false;
        ++m_repliesSeen;
        return;
    case ChunkAction::ReplyOK:
        m_ReplyOK = true;
        ++m_repliesSeen;
        return;
    case ChunkAction::Nothing:
        return;
    }
}

void LanLoginSession::listingComplete() {
    m_lastListing = modVelk10::ParseLanListing(QString(m_ListingBuffer), m_config);
    m_view.showListing(m_config);
    m_Collecting = false;
    m_ListingBuffer.clear();
}

void LanLoginSession::CloseConnection(Winsock &Caller) {
    if (&Caller != m_DataSocket.get())
        return;
    m_view.showStatus(QStringLiteral("TCP/IP-System: Disconnecting..."), true);
    Caller.CloseConnection();
    retireSocket();
    m_LoggedIn = false;
}

void LanLoginSession::Error(Winsock &Caller, qint64 Number, const QString &Description) {
    if (&Caller != m_DataSocket.get())
        return;
    m_view.showStatus(QStringLiteral("TCP/IP-SystemError: ") + Description + QStringLiteral(" ErrorNr: #") +
                          QString::number(Number),
                      true);
    ResetDataSocket();
}
