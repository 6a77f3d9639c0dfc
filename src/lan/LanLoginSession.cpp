#include "lan/LanLoginSession.h"

#include "lan/SessionChunks.h"
#include "platform/Boxes.h"
#include "platform/Events.h"
#include "text/LanguageText.h"
#include "text/MessageIds.h"

#include <QDeadlineTimer>

#include <utility>

namespace {

int portNumber(const QString &text) {
    bool ok = false;
    const int port = text.trimmed().toInt(&ok);
    return ok && port > 0 && port <= 65535 ? port : 0;
}

using modLanguage::LanguageText;

// What a step of the dialogue looks for is short; text that matched nothing is kept only to this length,
// and then only its end, where the start of a prompt may wait for the rest. The echo of "get" is the
// exception: it comes at the start of the listing, in a piece as long as the listing may be.
constexpr qsizetype ReceivedLongest = 4096;
constexpr qsizetype ReceivedTailKept = 64;
// Far beyond any listing (about 1 KB): a longer one is refused as too long. The bound is the listing's
// own, without the echo of "get" in front of it and the prompt behind it.
constexpr qsizetype ListingLongest = 64 * 1024;
constexpr qsizetype ReplyLongest = 4096;

} // namespace

QString lanStatusNote(const QString &text) {
    return LanguageText[msg::LanStatusNote].arg(text);
}

LanLoginSession::LanLoginSession(ILanSessionView &view, LanModuleConfigRecord &config)
    : m_view(view), m_config(config) {
    m_answerTimer.setSingleShot(true);
    QObject::connect(&m_answerTimer, &QTimer::timeout, [this] { answerTimedOut(); });
    m_listingTimer.setSingleShot(true);
    QObject::connect(&m_listingTimer, &QTimer::timeout, [this] { listingTimedOut(); });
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
    // One operation at a time, at one gate: a login takes what the boxes hold as it begins, and a box edited
    // while it goes on (by the user or by an accessibility tool) changes nothing of it.
    m_loginUser = m_view.loginUser();
    m_loginPassword = m_view.loginPassword();
    m_connectingTo = address.trimmed();
    m_view.loginStarted();
    m_DataSocket->Connect();
}

void LanLoginSession::ResetDataSocket() {
    m_answerTimer.stop();
    m_listingTimer.stop();
    m_loginRunning = false; // the close below is the program's own
    m_connectingTo.reset();
    m_LoggedIn = false;
    m_Collecting = false;
    m_ReplyOK = true;
    m_listingTaken = false;
    m_userAnswered = false;
    m_passwordAnswered = false;
    m_awaitedLine.clear();
    m_received.clear();
    m_ListingBuffer.clear();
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
    // The socket is gone only after the module closed the connection; a reset leaves a closed one.
    if (!SendText(text, true))
        return alive.expired() || m_DataSocket ? CommandOutcome::NotSent : CommandOutcome::ConnectionClosed;
    const QDeadlineTimer pause(pauseMs);
    const auto answered = [&] { return m_repliesSeen != repliesBefore; };
    platform::WaitUntil(
        [&] { return alive.expired() || !IsConnected() || (answered() && pause.hasExpired()); },
        std::max(pauseMs, m_limits.answerMs));
    if (alive.expired())
        return CommandOutcome::NoReply;
    if (answered())
        return m_ReplyOK ? CommandOutcome::Confirmed : CommandOutcome::Refused;
    if (!m_DataSocket)
        return CommandOutcome::ConnectionClosed;
    return m_replyText.isEmpty() ? CommandOutcome::NoReply : CommandOutcome::Unreadable;
}

void LanLoginSession::warnLoginFailed(const QString &text) {
    // The box waits for the user; the chunk that led to it has been handled.
    m_view.showBusy(false);
    platform::MsgBox(text, platform::vbExclamation | platform::vbMsgBoxSetForeground,
                     LanguageText[msg::LoginErrorTitle]);
}

void LanLoginSession::loginFailed(const QString &text, const QString &status) {
    ResetDataSocket();
    m_view.showStatus(lanStatusNote(status.isEmpty() ? text : status), true);
    warnLoginFailed(text);
}

void LanLoginSession::expectAnswer() {
    m_answerTimer.start(m_limits.answerMs);
}

void LanLoginSession::answerTimedOut() {
    loginFailed(LanguageText[msg::LanNoAnswer]);
}

void LanLoginSession::listingTimedOut() {
    const int seconds = (m_limits.listingMs + 999) / 1000;
    loginFailed(LanguageText[msg::ListingTooSlow].arg(seconds),
                LanguageText[msg::ListingTooSlowStatus].arg(seconds));
}

void LanLoginSession::Connect(Winsock &Caller) {
    m_connectingTo.reset();
    m_view.showStatus(LanguageText[msg::LanConnected].arg(Caller.RemoteHostIP(), Caller.LocalIP()), false);
    m_view.showConnected();
    m_loginRunning = true;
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
    if (m_Collecting)
        return collectListing(chunk);
    m_received += chunk;
    if (!awaitingListing() && m_received.size() > ReceivedLongest)
        m_received = m_received.right(ReceivedTailKept);
    using lan::ChunkAction;
    switch (lan::classifyChunk(m_received, m_LoggedIn, false)) {
    case ChunkAction::InvalidUser:
        return loginFailed(LanguageText[msg::LoginWrongUser]);
    case ChunkAction::InvalidPassword:
        return loginFailed(LanguageText[msg::LoginWrongPassword]);
    case ChunkAction::SendPassword:
        return answerPrompt(m_passwordAnswered, m_loginPassword, msg::LoginWordsWrong);
    case ChunkAction::SendUser:
        return answerPrompt(m_userAnswered, m_loginUser,
                            m_passwordAnswered ? msg::LoginWordsWrong : msg::LoginWrongUser);
    case ChunkAction::Banner:
        // Once the listing is taken the login is over: a module may quote its banner in a reply.
        if (m_listingTaken)
            return noteReply(chunk);
        if (m_LoggedIn)
            return loginFailed(LanguageText[msg::LanLoginRepeated], LanguageText[msg::LoginRepeatedStatus]);
        return askForListing();
    case ChunkAction::StartListing:
    case ChunkAction::StartFullListing:
        m_Collecting = true;
        m_ListingBuffer.clear();
        return collectListing(std::exchange(m_received, QString()));
    case ChunkAction::Reply:
        // Where the listing should be, text without the echo that starts it is held to the listing's bound.
        if (awaitingListing() && m_received.size() > ListingLongest)
            return listingTooLong();
        return noteReply(chunk);
    case ChunkAction::CompleteListing:
    case ChunkAction::CollectListing:
    case ChunkAction::Nothing:
        return;
    }
}

// Every wait ends, so each prompt is answered once: a prompt that comes back after its answer means the
// module did not take it, and answering again would only repeat the exchange for as long as the module
// keeps asking.
void LanLoginSession::answerPrompt(bool &answered, const QString &answer, int refusedTextId) {
    if (answered)
        return loginFailed(LanguageText[refusedTextId]);
    answered = true;
    m_received.clear();
    expectAnswer();
    (void)m_DataSocket->SendData(answer + QLatin1Char('\r'));
}

// The banner is answered once too: a module that greets again has started its login over, and asking it
// for the listing again could go on for ever. Every wait ends here as well: a module that trickles its
// listing, each piece within the answer limit, is still held to the listing's own limit from "get" on.
void LanLoginSession::askForListing() {
    m_LoggedIn = true;
    m_Collecting = false;
    m_ListingBuffer.clear();
    m_received.clear();
    expectAnswer();
    m_listingTimer.start(m_limits.listingMs);
    (void)m_DataSocket->SendData(QStringLiteral("get\r"), true);
}

void LanLoginSession::listingTooLong() {
    loginFailed(LanguageText[msg::ListingTooLong].arg(ListingLongest),
                LanguageText[msg::ListingTooLongStatus].arg(ListingLongest));
}

bool LanLoginSession::awaitingListing() const {
    return m_LoggedIn && !m_Collecting && !m_listingTaken;
}

void LanLoginSession::collectListing(const QString &chunk) {
    m_ListingBuffer += chunk;
    if (lan::listingLength(m_ListingBuffer) > ListingLongest)
        return listingTooLong();
    switch (lan::classifyChunk(m_ListingBuffer, true, true)) {
    case lan::ChunkAction::Banner:
        return loginFailed(LanguageText[msg::LanLoginRepeated], LanguageText[msg::LoginRepeatedStatus]);
    case lan::ChunkAction::CompleteListing:
        return listingComplete();
    default:
        expectAnswer();
    }
}

void LanLoginSession::noteReply(const QString &chunk) {
    if (m_awaitedLine.isEmpty())
        return;
    if (m_replyText.size() < ReplyLongest)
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
    m_listingTimer.stop();
    m_Collecting = false;
    m_lastListing = modVelk10::ParseLanListing(m_ListingBuffer, m_config);
    m_ListingBuffer.clear();
    if (!m_lastListing.complete)
        return listingRefused();
    m_listingTaken = true;
    m_loginRunning = false;
    m_view.showListing(m_config);
}

// Damaged listing keeps the boxes: a listing that is not whole changes neither the record nor the window,
// and the login counts as failed.
void LanLoginSession::listingRefused() {
    const QString where = m_lastListing.line.isEmpty() ? m_lastListing.key : m_lastListing.line;
    ResetDataSocket();
    m_view.showStatus(lanStatusNote(LanguageText[msg::ListingRefusedStatus].arg(where)), true);
    warnLoginFailed(LanguageText[msg::ListingRefused].arg(where));
}

void LanLoginSession::CloseConnection(Winsock &Caller) {
    if (&Caller != m_DataSocket.get())
        return;
    m_answerTimer.stop();
    m_listingTimer.stop();
    m_view.showStatus(LanguageText[msg::LanDisconnecting], true);
    Caller.CloseConnection();
    retireSocket();
    m_LoggedIn = false;
    // A close by the module before its listing was taken ends the login like any other failed step. After
    // it the tab keeps the module's values, but nothing can reach the module any more: no button is left
    // that would do nothing, and Login is offered again.
    if (std::exchange(m_loginRunning, false))
        loginFailed(LanguageText[msg::LanClosedDuringLogin]);
    else
        m_view.showLoggedOut();
}

void LanLoginSession::Error(Winsock &Caller, qint64 Number, const QString &Description) {
    if (&Caller != m_DataSocket.get())
        return;
    if (!m_connectingTo) {
        m_view.showStatus(LanguageText[msg::LanSocketError].arg(Description, QString::number(Number)), true);
        ResetDataSocket();
        return;
    }
    // The module was not reached: the user learns that in words and what to check, not only the socket's
    // reason and number.
    const QString address = *m_connectingTo;
    QString reason = Description.trimmed();
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    ResetDataSocket();
    m_view.showStatus(
        lanStatusNote(LanguageText[msg::LanUnreachableStatus].arg(address, reason, QString::number(Number))),
        true);
    warnLoginFailed(LanguageText[msg::LanUnreachable].arg(address, Description.trimmed()));
}
