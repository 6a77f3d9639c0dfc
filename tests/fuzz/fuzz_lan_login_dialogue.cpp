// The LAN module's login dialogue against arbitrary chunks of text: a real session object logs in over
// loopback TCP to a far end that sends the chunks one at a time, each after the session has read the one
// before, and records what the session answers.
#include "FuzzSupport.h"

#include "lan/LanLoginSession.h"
#include "lan/SessionChunks.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>

#include <fuzzer/FuzzedDataProvider.h>

#include <functional>
#include <memory>

namespace {

constexpr int maxChunks = 24;
constexpr int waitMs = 500;
const QString user = QLatin1String(fuzz::LanLoginUser);
const QString password = QLatin1String(fuzz::LanLoginPassword);

class CountingView final : public ILanSessionView {
public:
    QString loginUser() const override { return user; }
    QString loginPassword() const override { return password; }
    void showStatus(const QString &, bool) override {}
    void showBusy(bool busy) override { chunksRead += busy ? 1 : 0; }
    void showLoggedOut() override {}
    void showConnected() override {}
    void showListing(const LanModuleConfigRecord &) override { ++listingsShown; }

    int chunksRead = 0;
    int listingsShown = 0;
};

QCoreApplication &application() {
    static int argc = 1;
    static char name[] = "fuzz_lan_login_dialogue";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

bool pumpUntil(const std::function<bool()> &done) {
    const QDeadlineTimer deadline(waitMs);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// What the session sent once it read a chunk: its answers go out from the event loop, on loopback at once.
QByteArray answerTo(QTcpSocket &module) {
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    (void)module.waitForReadyRead(0);
    return module.readAll();
}

// What the session may send: the login boxes when asked for them and "get" once logged in. A prompt may
// come in pieces, so what asks is everything the far end sent since the session last answered.
bool isAnswerTo(const QByteArray &sent, const QString &asked, bool loggedInBefore) {
    if (sent.isEmpty())
        return true;
    const auto asks = [&](const char *prompt) {
        return asked.contains(QLatin1String(prompt), Qt::CaseInsensitive);
    };
    if (sent == password.toLatin1() + '\r')
        return !loggedInBefore && asks("password:");
    if (sent == user.toLatin1() + '\r')
        return !loggedInBefore && asks("login:");
    return sent == "get\r" && asks("type 'help' to get command usages");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    fuzz::setUpOnce();
    application();
    static QTcpServer server;
    if (!server.isListening() && !server.listen(QHostAddress::LocalHost))
        fuzz::require(false, "the far end listens on loopback");
    // A connection of an earlier run that came too late is no part of this one.
    while (server.hasPendingConnections())
        delete server.nextPendingConnection();

    LanModuleConfigRecord config;
    CountingView view;
    auto session = std::make_unique<LanLoginSession>(view, config);
    session->ConnectLanModule(QStringLiteral("127.0.0.1"), QString::number(server.serverPort()));
    if (!pumpUntil([&] { return server.hasPendingConnections() && session->IsConnected(); }))
        return 0;
    std::unique_ptr<QTcpSocket> module(server.nextPendingConnection());
    // Each chunk goes out at once, not held back until the one before it is acknowledged.
    module->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    FuzzedDataProvider input(data, size);
    QString sinceAnswer;
    QString sinceListing;
    QByteArrayList answers;
    for (int n = 0; n < maxChunks && input.remaining_bytes() > 0 && session->IsConnected(); ++n) {
        const QByteArray bytes = QByteArray::fromStdString(input.ConsumeRandomLengthString());
        if (bytes.isEmpty())
            continue;
        const QString chunk = fuzz::textOf(bytes);
        sinceAnswer += chunk;
        sinceListing += chunk;
        const bool loggedInBefore = session->LoggedIn();
        const int listingsBefore = view.listingsShown;
        const int readBefore = view.chunksRead;
        module->write(bytes);
        module->flush();
        if (!pumpUntil([&] { return view.chunksRead > readBefore || !session->IsConnected(); }))
            break;
        const QByteArray sent = answerTo(*module);
        fuzz::require(isAnswerTo(sent, sinceAnswer, loggedInBefore),
                      "the session answers only the prompt and the banner, and only with what they ask for");
        if (!sent.isEmpty()) {
            sinceAnswer.clear();
            fuzz::require(!answers.contains(sent), "each prompt and the banner are answered once at most");
            answers << sent;
        }
        fuzz::require(view.listingsShown == listingsBefore || lan::listingHasEnded(sinceListing),
                      "a listing is shown only once its end has come");
        fuzz::require(view.listingsShown == listingsBefore || session->LastListingResult().complete,
                      "only a whole listing is shown");
        if (view.listingsShown != listingsBefore)
            sinceListing.clear();
    }
    session.reset();
    module.reset();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return 0;
}
