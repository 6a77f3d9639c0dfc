#include "lan/LanLoginSession.h"

#include "lan/SessionChunks.h"
#include "platform/Boxes.h"
#include "platform/Events.h"
#include "text/LanguageText.h"

#include <QDeadlineTimer>

namespace {

int portNumber(const QString &text) {
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 0;
}

void warnLoginFailed(const QString &text) {
    platform::MsgBox(text, platform::vbExclamation | platform::vbMsgBoxSetForeground,
                     QStringLiteral("Error Login"));
}

constexpr int NoAnswerText = 1110;
// The module's answer is looked at this often.
constexpr int ReplyPollMs = 10;

} // namespace

LanLoginSession::LanLoginSession(ILanSessionView &view, LanModuleConfigRecord &config)
    : m_view(view), m_config(config) {
    m_answerTimer.setSingleShot(true);
    QObject::connect(&m_answerTimer, &QTimer::timeout, [this] { answerTimedOut(); });
}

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
    m_DataSocket->setConnectTimeout(m_limits.connectMs);
    m_DataSocket->Connect();
}

void LanLoginSession::ResetDataSocket() {
    m_answerTimer.stop();
    m_LoggedIn = false;
    m_Collecting = false;
    m_ReplyOK = true;
    m_awaitedLine.clear();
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
    m_awaitedLine = text;
    m_replyText.clear();
    return m_DataSocket->SendData(text, synchronous);
}

CommandOutcome LanLoginSession::SendAwaitingReply(const QString &text, int pauseMs) {
    const std::weak_ptr<int> alive = m_alive;
    const int repliesBefore = m_repliesSeen;
    if (!SendText(text, true))
        return CommandOutcome::NotSent;
    const QDeadlineTimer pause(pauseMs);
    const QDeadlineTimer limit(std::max(pauseMs, m_limits.answerMs));
    const auto answered = [&] { return m_repliesSeen != repliesBefore; };
    while (!alive.expired() && IsConnected() && !limit.hasExpired() && !(answered() && pause.hasExpired())) {
        platform::Sleep(ReplyPollMs);
        platform::DoEvents();
    }
    if (alive.expired() || !answered())
        return CommandOutcome::NoReply;
    return m_ReplyOK ? CommandOutcome::Confirmed : CommandOutcome::Refused;
}

void LanLoginSession::expectAnswer() {
    m_answerTimer.start(m_limits.answerMs);
}

void LanLoginSession::answerTimedOut() {
    ResetDataSocket();
    m_view.showStatus(QStringLiteral("TCP/IP-SystemError: No answer from the module."), true);
    warnLoginFailed(modLanguage::LanguageText[NoAnswerText]);
}

void LanLoginSession::Connect(Winsock &Caller) {
    m_view.showStatus(QStringLiteral("TCP/IP-System: Connected to ") + Caller.RemoteHostIP() +
                          QStringLiteral(" from ") + Caller.LocalIP(),
                      false);
    m_view.showConnected();
    expectAnswer();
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
        return warnLoginFailed(modLanguage::LanguageText[514]);
    case ChunkAction::InvalidPassword:
        ResetDataSocket();
        return warnLoginFailed(modLanguage::LanguageText[515]);
    case ChunkAction::SendPassword:
        expectAnswer();
        (void)m_DataSocket->SendData(m_view.loginPassword() + QLatin1Char('\r'));
        return;
    case ChunkAction::SendUser:
        expectAnswer();
        (void)m_DataSocket->SendData(m_view.loginUser() + QLatin1Char('\r'));
        return;
    case ChunkAction::Banner:
        m_LoggedIn = true;
        m_Collecting = false;
        m_ListingBuffer.clear();
        expectAnswer();
        (void)m_DataSocket->SendData(QStringLiteral("get\r"), true);
        return;
    case ChunkAction::StartListing:
        m_ListingBuffer = chunk;
        m_Collecting = true;
        expectAnswer();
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
        expectAnswer();
        return;
    case ChunkAction::Reply:
        return noteReply(chunk);
    case ChunkAction::Nothing:
        return;
    }
}

void LanLoginSession::noteReply(const QString &chunk) {
    if (m_awaitedLine.isEmpty())
        return;
    m_replyText += chunk;
    const auto verdict = lan::replyVerdict(m_replyText, m_awaitedLine);
    if (!verdict)
        return;
    m_ReplyOK = *verdict;
    ++m_repliesSeen;
    m_awaitedLine.clear();
    m_replyText.clear();
}

void LanLoginSession::listingComplete() {
    m_answerTimer.stop();
    m_lastListing = modVelk10::ParseLanListing(QString(m_ListingBuffer), m_config);
    m_view.showListing(m_config);
    m_Collecting = false;
    m_ListingBuffer.clear();
}

void LanLoginSession::CloseConnection(Winsock &Caller) {
    if (&Caller != m_DataSocket.get())
        return;
    m_answerTimer.stop();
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
