/*
 * Drives LanLoginSession against a simulated module, a scripted plain peer or unreachable
 * addresses. It also checks the lan helpers classifyChunk, replyVerdict and listingLength, which
 * decide what each received chunk means. The fixture owns one module, one record and a
 * RecordingView that the session reports to. ConnectLanModule starts a login, and pumpUntil and
 * pumpFor run the event loop while the session answers the prompts, asks for the listing and then
 * shows it or fails. A failed login must end with one message box titled "Error Login", a status
 * line, a closed socket and the record unchanged, and time limits are shortened per test so
 * failures come quickly.
 */
#include "DamagedListing.h"
#include "EventRecorder.h"
#include "PlainPeer.h"

#include "harness/Harness.h"
#include "lan/LanLoginSession.h"
#include "lan/LanModule.h"
#include "lan/SessionChunks.h"
#include "qlv/ReplyDamage.h"
#include "text/LanguageText.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <optional>
#include <utility>

namespace {

// Stands in for the session's view: it answers the login words from user and password and records
// each status, busy change and listing it is shown.
class RecordingView : public ILanSessionView {
public:
    QString user = QStringLiteral("qorvu");
    QString password = QStringLiteral("qorvu");
    QStringList statuses;
    QStringList errorStatuses;
    // Tests wait for this count to rise to know that a listing was taken.
    int listingsShown = 0;
    bool connected = false;
    bool busy = false;
    // Counts only the times busy is switched on, since on adds 0 or 1.
    int busyShown = 0;

    QString loginUser() const override { return user; }
    QString loginPassword() const override { return password; }
    void showStatus(const QString &text, bool isError) override {
        statuses << text;
        if (isError)
            errorStatuses << text;
    }
    void showBusy(bool on) override {
        busy = on;
        busyShown += on;
    }
    void showLoggedOut() override { connected = false; }
    // connected follows the later of showConnected and showLoggedOut, so it tells whether the view
    // offers the buttons that need a connection.
    void showConnected() override { connected = true; }
    void showListing(const LanModuleConfigRecord &) override { ++listingsShown; }
};

class LoginSessionTest : public ::testing::Test {
protected:
    // The expected message and status texts below are German, so the message set is chosen before
    // each test.
    void SetUp() override { modLanguage::SetDefaultMessages(true); }

    // The simulated module on a free loopback port.
    lansim::LanModule &startModule(lansim::Fault fault = lansim::Fault::None) {
        // Only the fault differs from the default options.
        lansim::Options options;
        options.fault = fault;
        return startModule(options);
    }

    lansim::LanModule &startModule(const lansim::Options &options) {
        // Assigning a new module destroys the previous one, so a test may call startModule once
        // per case.
        module = std::make_unique<lansim::LanModule>(options);
        QString error;
        // EXPECT rather than ASSERT because an ASSERT cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(module->start(&error)) << qPrintable(error);
        return *module;
    }

    QString port() const { return QString::number(module->port()); }

    // An ASSERT here ends only this helper, not the test. The count taken before the call lets a
    // second login in the same test wait for its own listing.
    void loginAndWaitForListing() {
        const int before = view.listingsShown;
        session.ConnectLanModule(QStringLiteral("127.0.0.1"), port());
        ASSERT_TRUE(pumpUntil([&] { return view.listingsShown > before; }));
    }

    std::unique_ptr<lansim::LanModule> module;
    LanModuleConfigRecord config;
    RecordingView view;
    // Declared after view and config, which it takes by reference, so both exist when it is built
    // and outlive it; module is declared first and so is destroyed after the session.
    LanLoginSession session{view, config};
};

} // namespace

TEST(SessionChunks, firstRuleThatHoldsDecides) {
    using lan::ChunkAction;
    struct Case {
        const char *chunk;
        bool loggedIn;
        bool collecting;
        ChunkAction action;
    };
    // The flags say whether the login is done and whether a listing is being collected. Prompts
    // and the banner match in any case, but the echo only as "get" in small letters. A chunk
    // holding login prompt and banner is answered as a login prompt, and "log" alone is nothing
    // yet. An echo followed by the end marker line with its line end starts a full listing, while
    // "...(ms): 5" only collects. Once logged in, a login prompt is a plain reply.
    const Case cases[] = {
        {"\r\nQLV-LAN login: ", false, false, ChunkAction::SendUser},
        {"LOGIN:", false, false, ChunkAction::SendUser},
        {"\r\nPassword: ", false, false, ChunkAction::SendPassword},
        {"invalid user\r\nlogin: ", false, false, ChunkAction::InvalidUser},
        {"Invalid Password\r\nlogin: ", false, false, ChunkAction::InvalidPassword},
        {"login: Type 'help' to get command usages", false, false, ChunkAction::SendUser},
        {"TYPE 'HELP' TO GET COMMAND USAGES\r\n> ", false, false, ChunkAction::Banner},
        {"type 'help' to get command usages", true, true, ChunkAction::Banner},
        {"log", false, false, ChunkAction::Nothing},
        {"in:", false, false, ChunkAction::Nothing},
        {"login: ", true, false, ChunkAction::Reply},
        {"get\r\n", true, false, ChunkAction::StartListing},
        {"get\r\nSerial_no.: 1\r\nInterchar_timeout(ms): 50\r\n> ", true, false,
         ChunkAction::StartFullListing},
        {"GET\r\n", true, false, ChunkAction::Reply},
        {"get\r", true, false, ChunkAction::StartListing},
        {"get\nSerial_no.: 1\nInterchar_timeout(ms): 50\n", true, false, ChunkAction::StartFullListing},
        {"Baudrate: 9600\r\n", true, true, ChunkAction::CollectListing},
        {"Parity: none\r\nOK ERROR\r\n", true, true, ChunkAction::CollectListing},
        {"Interchar_timeout(ms): 50\r\n> ", true, true, ChunkAction::CompleteListing},
        {"Interchar_timeout(ms): 50\r", true, true, ChunkAction::CompleteListing},
        {"Interchar_timeout(ms):", true, true, ChunkAction::CollectListing},
        {"Interchar_timeout(ms): 5", true, true, ChunkAction::CollectListing},
        {"get\r\nInterchar_timeout(ms): 5", true, false, ChunkAction::StartListing},
        {"(MS):\r\n", true, true, ChunkAction::CollectListing},
        {"set ip dhcp\r\nOK\r\n> ", true, false, ChunkAction::Reply},
        {"ERROR: invalid parameter\r\nOK", true, false, ChunkAction::Reply},
        {"OK", false, false, ChunkAction::Nothing},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lan::classifyChunk(QString::fromLatin1(c.chunk), c.loggedIn, c.collecting), c.action)
            << c.chunk;
}

TEST(SessionChunks, verdictIsReadOnlyBehindTheEchoOfTheCommand) {
    struct Case {
        const char *received;
        const char *command;
        std::optional<bool> verdict;
    };
    // The verdict is read only behind the echo of the command, so "ERROR" inside an echoed set
    // admin line refuses nothing. The first of ERROR and OK behind the echo decides. No echo or no
    // verdict gives none, and lower-case words do not count. A command ending in CR matches an
    // echo ended by CR LF, and a prompt in front of the echo is passed over.
    const Case cases[] = {
        {"set admin ERROR qorvu QLV_LAN\r\nOK\r\n> ", "set admin ERROR qorvu QLV_LAN\r", true},
        {"set admin OKAY qorvu QLV_LAN\r\nERROR: invalid parameter\r\n> ", "set admin OKAY qorvu QLV_LAN\r",
         false},
        {"set ip dhcp\r\nERROR\r\nOK\r\n> ", "set ip dhcp\r\n", false},
        {"set ip dhcp\r\n", "set ip dhcp\r\n", std::nullopt},
        {"OK\r\n> ", "save\r", std::nullopt},
        {"save\r\nok\r\nerror\r\n> ", "save\r", std::nullopt},
        {"> save\r\nOK", "save\r", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lan::replyVerdict(QString::fromLatin1(c.received), QString::fromLatin1(c.command)),
                  c.verdict)
            << c.received;
}

TEST_F(LoginSessionTest, goodLoginAnswersThePromptsAndShowsTheListing) {
    startModule();
    loginAndWaitForListing();
    EXPECT_TRUE(session.LoggedIn());
    EXPECT_FALSE(session.Collecting());
    EXPECT_TRUE(session.LastListingResult().complete);
    EXPECT_EQ(view.listingsShown, 1);
    EXPECT_TRUE(view.connected);
    EXPECT_FALSE(view.busy);
    // The first status names both ends of the connection, here the loopback address twice.
    EXPECT_EQ(view.statuses.first(), "TCP/IP-System: Connected to 127.0.0.1 from 127.0.0.1");
    const lansim::ModuleSettings &shown = module->state().running;
    EXPECT_EQ(config.SerialNo.withoutPadding(), shown.serialNo);
    EXPECT_EQ(config.MACAddress.withoutPadding(), shown.macAddress);
    EXPECT_EQ(config.LocalPort, shown.localPort);
    EXPECT_EQ(config.IPMode.value(), "stati");
    EXPECT_EQ(config.InterCharTimeout, shown.interCharTimeout);
    // The module's request log holds the password as stars; it shows each prompt answered once and
    // get sent once.
    EXPECT_EQ(module->requests(), (QByteArrayList{"qorvu", "********", "get"}));
}

TEST_F(LoginSessionTest, refusedLoginResetsAndTellsWhichWordWasWrong) {
    struct Case {
        const char *user;
        const char *password;
        QString message;
    };
    const Case cases[] = {
        {"peter", "qorvu", QStringLiteral("Login nicht möglich, falscher Username!")},
        {"qorvu", "wrong", QStringLiteral("Login nicht möglich, falsches Password!")},
    };
    // Both cases use the same running module, so after each refusal the session must be ready to
    // log in again.
    startModule();
    for (const Case &c : cases) {
        harness::boxes().clear();
        view.user = QString::fromLatin1(c.user);
        view.password = QString::fromLatin1(c.password);
        session.ConnectLanModule(QStringLiteral("127.0.0.1"), port());
        ASSERT_TRUE(pumpUntil([&] { return !harness::boxes().shown().isEmpty(); })) << c.user;
        const auto &box = harness::boxes().shown().first();
        EXPECT_EQ(box.text, c.message);
        EXPECT_EQ(box.title, "Error Login");
        EXPECT_EQ(platform::iconOf(box.style), platform::vbExclamation);
        EXPECT_EQ(view.errorStatuses.last(), "TCP/IP-System: " + c.message) << "not just that it disconnects";
        EXPECT_FALSE(session.LoggedIn());
        EXPECT_FALSE(view.connected);
        EXPECT_EQ(session.DataSocket()->State(), SocketState::Closed) << "ready for the next Login";
        EXPECT_EQ(view.listingsShown, 0);
    }
}

TEST_F(LoginSessionTest, listingInChunksIsParsedOnceAfterItsEnd) {
    // With the Split fault the listing comes in chunks; it must be parsed once, after its end
    // marker, while every chunk sets the view busy by itself.
    startModule(lansim::Fault::Split);
    loginAndWaitForListing();
    // Pumping on after the first listing would expose a second parse of the same text as a second
    // listing shown.
    pumpFor(200);
    EXPECT_EQ(view.listingsShown, 1);
    EXPECT_TRUE(session.LastListingResult().complete);
    EXPECT_GE(view.busyShown, 4) << "each chunk is handled by itself";
}

TEST_F(LoginSessionTest, silentModuleLeavesTheSessionConnectedAndWaiting) {
    startModule(lansim::Fault::Silent);
    session.ConnectLanModule(QStringLiteral("127.0.0.1"), port());
    // The view shows the connection even though the session never logs in.
    ASSERT_TRUE(pumpUntil([&] { return view.connected; }));
    pumpFor(500);
    EXPECT_FALSE(session.LoggedIn());
    EXPECT_EQ(view.listingsShown, 0);
    // SendCommand reports the close command as sent even while not logged in, before the reset.
    EXPECT_TRUE(session.SendCommand(QStringLiteral("exit"), true)) << "the Close button still works";
    session.ResetDataSocket();
    EXPECT_FALSE(view.connected);
    // Once the event loop has run, the module's log records the close as its last entry.
    EXPECT_TRUE(pumpUntil([&] { return module->log().back().bytes == "closed by the program"; }));
}

// Whatever the module repeats, however slowly it lists and wherever it closes, the login ends: with a
// message, the connection closed, the record as it was, and each prompt and the banner answered once.
TEST_F(LoginSessionTest, everyLoginEndsWithAMessageAndAnswersEachPromptOnce) {
    struct Case {
        const char *situation;
        lansim::Fault fault;
        QString message;
        QString status; // what the status line says after "TCP/IP-System: "
        QByteArrayList received;
    };
    // A repeated login prompt counts as a wrong user and a repeated password prompt as a wrong
    // user or password. A repeated banner after get, a listing over its time and a close during
    // the listing each end the login with their own message. received lists what the module got
    // before the end, so it shows that nothing is sent after the failure.
    const Case cases[] = {
        {"login prompt after the user name",
         lansim::Fault::RepeatLogin,
         QStringLiteral("Login nicht möglich, falscher Username!"),
         QStringLiteral("Login nicht möglich, falscher Username!"),
         {"qorvu"}},
        {"password prompt after the password",
         lansim::Fault::RepeatPassword,
         QStringLiteral("Login nicht möglich, falscher Username oder falsches Password!"),
         QStringLiteral("Login nicht möglich, falscher Username oder falsches Password!"),
         {"qorvu", "********"}},
        {"banner after \"get\"",
         lansim::Fault::RepeatBanner,
         QStringLiteral("Das LAN-Modul hat seine Anmeldung wiederholt, die Verbindung wurde beendet !"),
         QStringLiteral("LAN-Modul hat die Anmeldung wiederholt"),
         {"qorvu", "********", "get"}},
        {"listing a byte a second",
         lansim::Fault::Drip,
         QStringLiteral(
             "Das LAN-Modul hat seine Einstellungsliste nicht innerhalb von 2 Sekunden vollständig "
             "gesendet, die Verbindung wurde beendet !"),
         QStringLiteral("Einstellungsliste nach 2 s nicht vollständig"),
         {"qorvu", "********", "get"}},
        {"closed in the middle of the listing",
         lansim::Fault::Drop,
         QStringLiteral("Das LAN-Modul hat die Verbindung während der Anmeldung beendet !"),
         QStringLiteral("Das LAN-Modul hat die Verbindung während der Anmeldung beendet !"),
         {"qorvu", "********", "get"}},
    };
    // Each piece of the dripping listing comes well within the answer limit.
    session.setTimeLimits({.connectMs = 20000, .answerMs = 3000, .listingMs = 2000});
    for (const Case &c : cases) {
        // Each case gets a new module; the previous case stopped its own at the end of its
        // iteration.
        startModule(c.fault);
        // config carries over between cases, so the serial number is set again and the record is
        // copied as before for this case alone.
        config.SerialNo = QStringLiteral("EARLIER");
        const LanModuleConfigRecord before = config;
        harness::boxes().clear();
        view.statuses.clear();
        session.ConnectLanModule(QStringLiteral("127.0.0.1"), port());
        // The 10 s wait covers the dripping listing, which fails only once its 2 s listing limit
        // has passed.
        ASSERT_TRUE(pumpUntil([] { return !harness::boxes().shown().isEmpty(); }, 10000)) << c.situation;
        const auto &box = harness::boxes().shown().first();
        EXPECT_EQ(box.text, c.message) << c.situation;
        EXPECT_EQ(box.title, "Error Login");
        EXPECT_EQ(view.statuses.last(), "TCP/IP-System: " + c.status) << c.situation;
        EXPECT_FALSE(view.connected) << c.situation << ": ready for the next Login";
        EXPECT_EQ(session.DataSocket()->State(), SocketState::Closed) << c.situation;
        EXPECT_EQ(view.listingsShown, 0) << c.situation;
        EXPECT_EQ(config, before) << c.situation;
        // The extra 300 ms give the session time to send anything more, which the request list
        // would then show.
        pumpFor(300);
        EXPECT_EQ(module->requests(), c.received) << c.situation << ": nothing more goes out";
        EXPECT_EQ(harness::boxes().shown().size(), 1) << c.situation;
        module->stop();
    }
}

// Once the listing has been taken, a close by the module is no failed login: no message, but nothing can
// reach the module any more, so the tab offers Login again.
TEST_F(LoginSessionTest, moduleThatClosesAfterTheListingReturnsTheTabToLoggedOut) {
    startModule();
    loginAndWaitForListing();
    // Cleared so that only what follows the exit command is compared.
    view.errorStatuses.clear();
    EXPECT_TRUE(session.SendCommand(QStringLiteral("exit"), true));
    // Unlike a failed login, which leaves a closed socket behind, the module's close after the
    // listing leaves no socket at all.
    ASSERT_TRUE(pumpUntil([&] { return session.DataSocket() == nullptr; }));
    EXPECT_EQ(view.errorStatuses, QStringList{"TCP/IP-System: Disconnecting..."});
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    EXPECT_FALSE(session.LoggedIn());
    EXPECT_FALSE(view.connected) << "no button that needs the connection is offered";
    EXPECT_FALSE(session.SendCommand(QStringLiteral("save"), true)) << "no socket, nothing is sent";
}

// Once the listing is taken the login is over: a reply that quotes the banner is a reply like any other.
TEST_F(LoginSessionTest, bannerQuotedInAReplyAfterTheListingIsNoNewLogin) {
    // A scripted peer lets the test choose every byte the session receives.
    PlainPeer peer;
    session.ConnectLanModule(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    ASSERT_TRUE(peer.accept());
    const QByteArray banner = "Type 'help' to get command usages\r\n> ";
    const std::pair<QByteArray, QByteArray> steps[] = {
        {"login: ", "qorvu\r"}, {"password: ", "qorvu\r"}, {banner, "get\r"}};
    for (const auto &[piece, answer] : steps) {
        peer.send(piece);
        QByteArray answered;
        // One byte is read per pump, so the answer builds up until it equals the expected bytes.
        ASSERT_TRUE(pumpUntil([&] { return (answered += peer.receive(1)) == answer; })) << piece.constData();
    }
    // The echo, a listing of factory settings and the prompt in one piece complete the login.
    peer.send("get\r\n" + lansim::listingText(lansim::factorySettings("qorvu", "qorvu")) + "> ");
    ASSERT_TRUE(pumpUntil([&] { return view.listingsShown == 1; }));
    EXPECT_TRUE(session.SendCommand(QStringLiteral("frobnicate"), false));
    QByteArray sent;
    ASSERT_TRUE(pumpUntil([&] { return (sent += peer.receive(1)) == "frobnicate\r"; }));
    // The error reply ends with the whole banner and prompt; since the listing is taken, it only
    // clears ReplyOK.
    peer.send("frobnicate\r\nERROR: unknown command. " + banner);
    ASSERT_TRUE(pumpUntil([&] { return !session.ReplyOK(); }));
    pumpFor(100);
    EXPECT_TRUE(session.LoggedIn());
    EXPECT_TRUE(session.IsConnected());
    // A 100 ms read that finds nothing shows that no second get was sent.
    EXPECT_TRUE(peer.receive(100).isEmpty()) << "no second \"get\"";
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
}

// What is held to the listing's bound is the listing itself: from behind the echo of "get" to the end of
// the line with the end marker, whatever came in front of the echo or behind the listing.
TEST(SessionChunks, listingLengthCountsTheListingWithoutTheEchoAndThePrompt) {
    const QString listing = QStringLiteral("Serial_no.: 1\r\nInterchar_timeout(ms): 50\r\n");
    struct Case {
        QString received;
        qsizetype length;
    };
    const Case cases[] = {
        {"get\r\n" + listing + "> ", listing.size()},
        {"\r\n> get\r\n" + listing + "> ", listing.size()},
        {"get\r\n" + listing, listing.size()},
        {"get\r\n" + listing.left(20), 20},
        {"get\n" + QString(listing).replace("\r\n", "\n") + "> ", listing.size() - 2},
        {"get\r" + QString(listing).replace("\r\n", "\r"), listing.size() - 2},
        {"get\r\n", 0},
        {"Serial_no.: 1\r\n", 0},
        {"", 0},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lan::listingLength(c.received), c.length) << c.received.toStdString();
}

// The echo of "get" is found in a first piece of any size up to the listing's bound, and the bound holds
// the listing itself: one of 64 KiB is taken, one a byte longer refused as too long. The module sends the
// echo, the listing and its prompt in one write.
TEST_F(LoginSessionTest, listingUpToItsBoundIsTakenInOneLargeWriteAndALongerOneIsTooLong) {
    // The listing limit is raised so that only the length decides each case, even for 140000
    // characters.
    session.setTimeLimits({.connectMs = 20000, .answerMs = 3000, .listingMs = 20000});
    startModule();
    // This is the unpadded listing's length. The padding makes up the difference to each case's
    // size, and the ASSERT checks that the padded text has exactly that size.
    const qsizetype plainListing = lansim::listingText(module->state().running).size();
    const QString tooLong =
        QStringLiteral("Die Einstellungsliste des LAN-Moduls ist länger als 65536 Zeichen "
                       "und wurde nicht übernommen, die Verbindung wurde beendet !");
    struct Case {
        qsizetype listingBytes;
        bool taken;
    };
    // 65536 characters is the bound: 65535 and 65536 are taken, 65537 is one too many.
    const Case cases[] = {{7000, true}, {65535, true}, {65536, true}, {65537, false}, {140000, false}};
    for (const Case &c : cases) {
        harness::boxes().clear();
        module->setListingPadding(int(c.listingBytes - plainListing));
        ASSERT_EQ(lansim::listingText(module->state().running, int(c.listingBytes - plainListing)).size(),
                  c.listingBytes);
        const int shownBefore = view.listingsShown;
        // Each case logs in again to the same module, whether the previous case was taken or
        // refused.
        session.ConnectLanModule(QStringLiteral("127.0.0.1"), port());
        ASSERT_TRUE(pumpUntil(
            [&] { return view.listingsShown > shownBefore || !harness::boxes().shown().isEmpty(); }, 10000))
            << c.listingBytes;
        if (c.taken) {
            EXPECT_TRUE(session.LastListingResult().complete) << c.listingBytes;
            EXPECT_EQ(config.InterCharTimeout, 50) << c.listingBytes;
            EXPECT_TRUE(harness::boxes().shown().isEmpty()) << c.listingBytes;
            EXPECT_TRUE(view.connected) << c.listingBytes;
        } else {
            EXPECT_EQ(harness::boxes().texts(), QStringList{tooLong}) << c.listingBytes;
            EXPECT_EQ(view.statuses.last(), "TCP/IP-System: Einstellungsliste zu lang (über 65536 Zeichen)");
            EXPECT_EQ(view.listingsShown, shownBefore) << c.listingBytes;
            EXPECT_FALSE(view.connected) << c.listingBytes;
        }
    }
}

TEST_F(LoginSessionTest, connectionThatCannotBeMade_saysTheModuleWasNotReachedAndWhatToCheckAndResets) {
    startModule();
    // A listener that never answers supplies the time-out case.
    const UnansweringListener silent;
    // connectMs 300 makes that case fail quickly, and answerMs is high so only the connect limit
    // can end it.
    session.setTimeLimits({.connectMs = 300, .answerMs = 10000});
    struct Case {
        QString host;
        QString port;
        QString reason; // the socket's, without its full stop
        int number;
    };
    // Cases: a closed loopback port, a host name that does not resolve, a port given as a word,
    // and a port that never answers; each status shows the socket's reason with its errno value.
    const Case cases[] = {
        {QStringLiteral("127.0.0.1"), QString::number(closedLoopbackPort()),
         QStringLiteral("Connection refused"), ECONNREFUSED},
        {QStringLiteral("no such module"), port(), QStringLiteral("Host not found: \"no such module\""),
         EHOSTUNREACH},
        {QStringLiteral("127.0.0.1"), QStringLiteral("telnet"), QStringLiteral("No remote port"),
         EADDRNOTAVAIL},
        {QStringLiteral("127.0.0.1"), QString::number(silent.port()), QStringLiteral("Connection timed out"),
         ETIMEDOUT},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reason.toStdString());
        view.errorStatuses.clear();
        harness::boxes().clear();
        session.ConnectLanModule(c.host, c.port);
        ASSERT_TRUE(pumpUntil([&] { return !view.errorStatuses.isEmpty(); }, 5000));
        // Not only the socket's reason and number: that the module was not reached, and what to check.
        EXPECT_EQ(view.errorStatuses.first(),
                  QStringLiteral("TCP/IP-System: LAN-Modul unter %1 nicht erreichbar (%2, Fehler Nr. %3): "
                                 "IP-Adresse, Strom und Kabel prüfen")
                      .arg(c.host, c.reason)
                      .arg(c.number));
        // The box gives the socket's reason followed by a full stop, which the status omits, and
        // puts the advice on a second line after CR LF.
        EXPECT_EQ(
            harness::boxes().texts(),
            QStringList{QStringLiteral("Das LAN-Modul unter %1 ist nicht erreichbar: %2.\r\nPrüfen Sie die "
                                       "IP-Adresse, ob das LAN-Modul eingeschaltet ist und ob sein "
                                       "Netzwerkkabel steckt.")
                            .arg(c.host, c.reason)});
        EXPECT_FALSE(view.connected);
        EXPECT_EQ(session.DataSocket()->State(), SocketState::Closed);
    }
    EXPECT_EQ(module->connectionsAccepted(), 0) << "no failure falls back to another address";
}

TEST_F(LoginSessionTest, moduleThatStopsAnsweringEndsTheLoginAfterTheTimeLimitWithAMessage) {
    struct Step {
        QByteArray piece;  // what the module sends
        QByteArray answer; // what the session sends back
    };
    struct Case {
        const char *situation;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"no prompt at all", {}},
        {"silent after the user name", {{"\r\nQLV-LAN login: ", "qorvu\r"}}},
        {"listing without its end",
         {{"login: ", "qorvu\r"},
          {"password: ", "qorvu\r"},
          {"Type 'help' to get command usages\r\n> ", "get\r"},
          {"get\r\nSerial_no.: 1\r\n", ""}}},
    };
    // answerMs 1000 is the limit the peer runs into in each situation; connectMs is high so it
    // never decides.
    session.setTimeLimits({.connectMs = 20000, .answerMs = 1000});
    for (const Case &c : cases) {
        harness::boxes().clear();
        // This local module is a scripted peer and hides the fixture's member of the same name
        // inside the loop.
        PlainPeer module;
        session.ConnectLanModule(QStringLiteral("127.0.0.1"), QString::number(module.port()));
        ASSERT_TRUE(module.accept()) << c.situation;
        // The listing case's last step expects nothing back, so it only sends a listing without
        // its end marker.
        for (const Step &step : c.steps) {
            module.send(step.piece);
            QByteArray answered;
            ASSERT_TRUE(pumpUntil([&] { return (answered += module.receive(1)) == step.answer; }))
                << c.situation << ": " << step.piece.constData();
        }
        ASSERT_TRUE(pumpUntil([] { return !harness::boxes().shown().isEmpty(); }, 5000)) << c.situation;
        const auto &box = harness::boxes().shown().first();
        EXPECT_EQ(box.text, QStringLiteral("Das LAN-Modul antwortet nicht, die Verbindung wurde beendet !"));
        EXPECT_EQ(box.title, "Error Login");
        EXPECT_EQ(view.statuses.last(),
                  "TCP/IP-System: Das LAN-Modul antwortet nicht, die Verbindung wurde beendet !")
            << c.situation;
        EXPECT_FALSE(view.connected) << "ready for the next Login";
        EXPECT_EQ(session.DataSocket()->State(), SocketState::Closed);
        EXPECT_EQ(view.listingsShown, 0);
    }
}

TEST_F(LoginSessionTest, commandOutcomeFollowsWhatTheModuleDoes) {
    using qlvsim::ReplyDamage;
    struct Case {
        const char *situation;
        lansim::Fault fault;
        std::vector<ReplyDamage> damage; // to the answer to "set ip dhcp"
        const char *command;
        CommandOutcome outcome;
    };
    // The damage acts on the answer to set ip dhcp: a forced refusal, the verdict or echo cut in
    // two and still read as confirmed, or the verdict left out or a byte of verdict or echo
    // changed, which leaves the answer unreadable.
    const Case cases[] = {
        {"accepted", lansim::Fault::None, {}, "set ip dhcp\r\n", CommandOutcome::Confirmed},
        {"refused",
         lansim::Fault::None,
         {},
         "set ip static 10.0.0.300 255.0.0.0 10.0.0.1\r",
         CommandOutcome::Refused},
        {"refused by the damage",
         lansim::Fault::None,
         {ReplyDamage::refuse()},
         "set ip dhcp\r\n",
         CommandOutcome::Refused},
        {"silent", lansim::Fault::NoReplies, {}, "set ip dhcp\r\n", CommandOutcome::NoReply},
        {"verdict in two pieces",
         lansim::Fault::None,
         {ReplyDamage::splitAt("OK", 1)},
         "set ip dhcp\r\n",
         CommandOutcome::Confirmed},
        {"echo in two pieces",
         lansim::Fault::None,
         {ReplyDamage::splitAt("set", 5)},
         "set ip dhcp\r\n",
         CommandOutcome::Confirmed},
        {"verdict left out",
         lansim::Fault::None,
         {ReplyDamage::dropLine("OK")},
         "set ip dhcp\r\n",
         CommandOutcome::Unreadable},
        {"a byte of the verdict changed",
         lansim::Fault::None,
         {ReplyDamage::changeByte("OK", 1, 'X')},
         "set ip dhcp\r\n",
         CommandOutcome::Unreadable},
        {"a byte of the echo changed",
         lansim::Fault::None,
         {ReplyDamage::changeByte("set", 4, 'x')},
         "set ip dhcp\r\n",
         CommandOutcome::Unreadable},
        {"connection closed", lansim::Fault::CloseOnSave, {}, "save\r", CommandOutcome::ConnectionClosed},
    };
    // answerMs 300 lets the silent case end in NoReply quickly.
    session.setTimeLimits({.connectMs = 20000, .answerMs = 300});
    for (const Case &c : cases) {
        startModule(c.fault);
        module->setReplyDamage("set ip dhcp", c.damage);
        loginAndWaitForListing();
        EXPECT_EQ(session.SendAwaitingReply(QString::fromLatin1(c.command), 50), c.outcome) << c.situation;
        module->stop();
    }
    // After the last case, whose module closed the connection at save, a further save still
    // reports ConnectionClosed; only after ResetDataSocket is the outcome NotSent.
    EXPECT_EQ(session.SendAwaitingReply(QStringLiteral("save\r"), 50), CommandOutcome::ConnectionClosed)
        << "the module closed the connection at the last save";
    session.ResetDataSocket();
    EXPECT_EQ(session.SendAwaitingReply(QStringLiteral("save\r"), 50), CommandOutcome::NotSent)
        << "the program closed it";
}

// Each fault the module's line may add to a listing: none of it reaches the record, the view never sees
// the listing, and the login ends with a message that names the line at fault.
TEST_F(LoginSessionTest, listingThatIsNotWholeEndsTheLoginWithAMessageAndLeavesTheRecord) {
    using qlvsim::ReplyDamage;
    struct Case {
        const char *situation;
        std::vector<ReplyDamage> damage; // to the listing
        std::function<void(lansim::ModuleSettings &)> change;
        QString where;
    };
    // Worked offsets: byte 12 of "Local_port: 6001" is the 6, so it becomes "Local_port: -001".
    // Byte 14 of "Serial_no.: 0912345678" is the 1, so a NUL there leaves "Serial_no.: 09" quoted.
    // A damaged password is named by its key alone.
    const Case cases[] = {
        {"a line left out", {ReplyDamage::dropLine("Password")}, {}, "Password:"},
        {"a byte changed", {ReplyDamage::changeByte("Local_port", 12, '-')}, {}, "Local_port: -001"},
        {"listing lines ending in CR only", {ReplyDamage::loneCR("----")}, {}, "Serial_no"},
        {"every line ending in CR only", {ReplyDamage::loneCR("")}, {}, "Serial_no"},
        {"a port out of range",
         {},
         [](lansim::ModuleSettings &s) { s.localPort = 40000; },
         "Local_port: 40000"},
        {"a NUL in the serial number",
         {ReplyDamage::changeByte("Serial_no", 14, '\0')},
         {},
         "Serial_no.: 09"},
        {"a control character in the password",
         {ReplyDamage::changeByte("Password", 12, '\x01')},
         {},
         "Password:"},
    };
    for (const Case &c : cases) {
        startModule();
        module->setReplyDamage("get", c.damage);
        // The settings are changed on a copy of the state that is then written back, so the module
        // lists the changed value.
        if (c.change) {
            lansim::ModuleState state = module->state();
            c.change(state.running);
            module->setState(state);
        }
        // The record is rebuilt each case with values that differ from the module's, so a partly
        // taken listing would show.
        config = LanModuleConfigRecord{};
        config.SerialNo = QStringLiteral("EARLIER");
        config.LocalPort = 4001;
        const LanModuleConfigRecord before = config;
        harness::boxes().clear();
        view.statuses.clear();
        session.ConnectLanModule(QStringLiteral("127.0.0.1"), port());
        ASSERT_TRUE(pumpUntil([] { return !harness::boxes().shown().isEmpty(); })) << c.situation;
        const auto &box = harness::boxes().shown().first();
        EXPECT_EQ(box.text, damagedListingMessage(c.where)) << c.situation;
        EXPECT_EQ(box.title, "Error Login");
        EXPECT_EQ(view.statuses.last(), damagedListingStatus(c.where));
        EXPECT_EQ(view.listingsShown, 0) << c.situation;
        EXPECT_EQ(config, before) << c.situation;
        EXPECT_FALSE(session.ListingTaken());
        EXPECT_FALSE(session.LoggedIn());
        EXPECT_FALSE(view.connected) << "ready for the next Login";
        EXPECT_EQ(session.DataSocket()->State(), SocketState::Closed);
        module->stop();
    }
}

TEST_F(LoginSessionTest, listingInTwoBurstsIsTakenOnceWhereverItIsCut) {
    using qlvsim::ReplyDamage;
    struct Case {
        const char *situation;
        ReplyDamage cut;
    };
    // Offsets count from the start of the line holding the text: in "Interchar_timeout(ms):
    // 50\r\n", 19 falls inside "(ms)", 22 right after the colon that ends the marker, and 26
    // between CR and LF.
    const Case cases[] = {
        {"inside the echo", ReplyDamage::splitAt("get", 2)},
        {"inside a key", ReplyDamage::splitAt("Local_port", 4)},
        {"inside the end marker", ReplyDamage::splitAt("Interchar", 19)},
        {"right behind the end marker", ReplyDamage::splitAt("Interchar", 22)},
        {"inside the last line end", ReplyDamage::splitAt("Interchar", 26)},
    };
    for (const Case &c : cases) {
        startModule();
        module->setReplyDamage("get", {c.cut});
        const int before = view.listingsShown;
        loginAndWaitForListing();
        // The wait after the listing would reveal a second parse of the same listing.
        pumpFor(300);
        EXPECT_EQ(view.listingsShown, before + 1) << c.situation;
        EXPECT_TRUE(session.LastListingResult().complete) << c.situation;
        EXPECT_TRUE(session.ListingTaken()) << c.situation;
        EXPECT_EQ(config.InterCharTimeout, 50) << c.situation;
        module->stop();
    }
}

TEST_F(LoginSessionTest, promptsAndBannerInPiecesAreAnsweredOnceWhole) {
    using qlvsim::ReplyDamage;
    lansim::Options options;
    options.password = QStringLiteral("secret1");
    startModule(options);
    view.password = options.password;
    // The reply to the user name is cut right after "pass" of the password prompt, and the reply
    // to the password one byte before the end of "Type 'help'"; each prompt must be answered only
    // once it is whole.
    module->setReplyDamage("qorvu", {ReplyDamage::splitAt("pass", 4)});
    module->setReplyDamage("secret1", {ReplyDamage::splitAt("Type 'help'", 10)});
    loginAndWaitForListing();
    // The request log shows each prompt answered once despite the cuts.
    EXPECT_EQ(module->requests(), (QByteArrayList{"qorvu", "********", "get"}));

    PlainPeer peer;
    session.ConnectLanModule(QStringLiteral("127.0.0.1"), QString::number(peer.port()));
    ASSERT_TRUE(peer.accept());
    // The rest follows after 100 ms, so the session has seen the prompt cut off and must wait for
    // the rest of it.
    peer.send("\r\nQLV-LAN lo");
    pumpFor(100);
    peer.send("gin: ");
    QByteArray answered;
    EXPECT_TRUE(pumpUntil([&] { return (answered += peer.receive(1)) == "qorvu\r"; }))
        << answered.constData();
}

TEST_F(LoginSessionTest, unresolvableHostAfterAGoodSessionDoesNotReachTheOldModule) {
    startModule();
    loginAndWaitForListing();
    // The new login goes to a host that does not resolve while the earlier session is still
    // connected.
    session.ConnectLanModule(QStringLiteral("no such module"), port());
    ASSERT_TRUE(pumpUntil([&] { return view.errorStatuses.size() >= 2; }));
    pumpFor(100);
    // The one accepted connection is the first login's, so the failed login reached nothing.
    EXPECT_EQ(module->connectionsAccepted(), 1);
}

TEST_F(LoginSessionTest, repliesOutsideTheListingSetTheReplyFlag) {
    startModule();
    loginAndWaitForListing();
    // The address with 300 is refused, which clears ReplyOK; the accepted dhcp command sets it
    // again.
    EXPECT_TRUE(session.SendCommand(QStringLiteral("set ip static 10.0.0.300 255.0.0.0 10.0.0.1"), false));
    ASSERT_TRUE(pumpUntil([&] { return !session.ReplyOK(); }));
    EXPECT_TRUE(session.SendCommand(QStringLiteral("set ip dhcp"), true));
    ASSERT_TRUE(pumpUntil([&] { return session.ReplyOK(); }));
    // set changes the running settings, and only save brings them into the saved ones.
    EXPECT_EQ(module->state().running.ipMode, "dhcp");
    EXPECT_TRUE(session.SendCommand(QStringLiteral("save"), true));
    EXPECT_TRUE(pumpUntil([&] { return module->state().saved.ipMode == "dhcp"; }));
}

TEST_F(LoginSessionTest, rebootedModuleShowsItsSavedSettingsAtTheNextLogin) {
    startModule();
    loginAndWaitForListing();
    // The host command sets local port 6002 and time-out 0; reboot closes the connection, and the
    // next listing must show these saved values.
    EXPECT_TRUE(session.SendCommand(QStringLiteral("set host tcps 6002 0"), true));
    EXPECT_TRUE(session.SendCommand(QStringLiteral("save"), true));
    EXPECT_TRUE(session.SendCommand(QStringLiteral("reboot"), true));
    ASSERT_TRUE(pumpUntil([&] { return session.DataSocket() == nullptr; }));
    loginAndWaitForListing();
    EXPECT_EQ(view.listingsShown, 2);
    EXPECT_EQ(config.LocalPort, 6002);
    EXPECT_EQ(config.InactivityTimeout, 0);
}

TEST_F(LoginSessionTest, resetWhileConnectedClosesOnceAndFreesTheOldSocketLater) {
    startModule();
    loginAndWaitForListing();
    // The address is kept only for comparison and is not dereferenced after the reset.
    const Winsock *old = session.DataSocket();
    session.ResetDataSocket();
    EXPECT_EQ(view.statuses.last(), "TCP/IP-System: Disconnecting...");
    // Reset puts a new, closed socket in place of the old one, so DataSocket is not null after it.
    EXPECT_NE(session.DataSocket(), old);
    EXPECT_EQ(session.DataSocket()->State(), SocketState::Closed);
    EXPECT_FALSE(session.LoggedIn());
    // ReplyOK is true again after a reset.
    EXPECT_TRUE(session.ReplyOK());
    session.ResetDataSocket();
    EXPECT_EQ(view.errorStatuses.size(), 1) << "a closed socket raises no second close";
    // Running the event loop lets the old socket's close reach the module.
    pumpFor(50);
    EXPECT_TRUE(pumpUntil([&] { return module->log().back().bytes == "closed by the program"; }));
}
