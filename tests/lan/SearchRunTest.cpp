#include "EventRecorder.h"
#include "PlainPeer.h"
#include "SearchWindowFixture.h"
#include "ShippedLanguage.h"
#include "harness/PrintQt.h"

#include "harness/ControlsDuringRun.h"
#include "harness/EventLoopTurns.h"
#include "harness/Harness.h"
#include "lan/LanModule.h"
#include "lan/NeighbourTable.h"
#include "lan/OctetBar.h"
#include "lan/clsICMP.h"
#include "lan/modMacAdr.h"
#include "platform/Settings.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The file is read as Latin-1. A missing or unreadable file gives an empty string, which
// useFixtureNeighbours then rejects with an assertion.
QString neighbourFixture() {
    QFile file(QStringLiteral(LAN_FIXTURE_DIR "/search-neighbours.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString();
}

class SearchRunTest : public SearchWindowTest {
protected:
    // The hardware-address run asks the fixture table instead of the network; `onAsk` runs at each
    // address before the answer.
    void useFixtureNeighbours() {
        table = neighbourFixture();
        ASSERT_FALSE(table.isEmpty());
        // The lambda captures `this`, so `table`, `asked` and `onAsk` are read at each call; an
        // `onAsk` set after this call still takes effect. The window supplies the delimiter used
        // to build the text, and `mac` is written only when an entry is found.
        window->setMacLookup([this](const QString &address, QString &mac, const QString &delimiter) {
            asked << address;
            if (onAsk)
                onAsk(address);
            // An empty result means the fixture has no neighbour with this address, and the lookup
            // answers false.
            const auto bytes = lan::neighbourHardwareAddress(table, modMacAdr::InetAddr(address));
            if (!bytes)
                return false;
            mac = modMacAdr::MakeMacString(*bytes, delimiter);
            return true;
        });
    }

    // QStringList::value gives an empty string past the end of the list, so a shorter list leaves
    // the remaining boxes blank.
    void setMacTarget(const QStringList &bytes) {
        for (int i = 0; i < 6; ++i)
            macBox(i)->setText(bytes.value(i));
    }

    QString info() const { return window->findChild<QLabel *>(QStringLiteral("lblInfo"))->text(); }

    // After a run the window must be back at rest: Stop is disabled, both start buttons and the
    // range boxes are usable again, and the counter shows the full span "1 - 254" again. Tests
    // that switch the program to English pass their own standby text.
    void expectIdle(const QString &standingBy = QStringLiteral("Stand by ...")) {
        EXPECT_FALSE(window->running());
        EXPECT_FALSE(button("cmdStop")->isEnabled());
        EXPECT_TRUE(button("cmdSearchPing")->isEnabled());
        EXPECT_TRUE(button("cmdSearchMAC")->isEnabled());
        EXPECT_TRUE(box("txtDot01")->isEnabled());
        EXPECT_EQ(info(), standingBy);
        EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblNumber"))->text(), "1 - 254");
    }

    // Fixture text, loaded again each time useFixtureNeighbours is called.
    QString table;
    // Every address the lookup was asked for, in order; a test that runs several cases clears it
    // between them.
    QStringList asked;
    // Called with each address before the answer; while empty, nothing extra runs.
    std::function<void(const QString &)> onAsk;
};

class PingRunTest : public SearchRunTest {
protected:
    // The skip comes before the base SetUp, so no window exists. TearDown still runs after a skip
    // and finds `module` null.
    void SetUp() override {
        const QString reason = clsICMP::EchoUnavailableReason();
        if (!reason.isEmpty())
            GTEST_SKIP() << "ICMP echo is not allowed here: " << qPrintable(reason);
        SearchRunTest::SetUp();
        lansim::Options options;
        options.address = QStringLiteral("127.0.0.2");
        module = std::make_unique<lansim::LanModule>(options);
        QString error;
        ASSERT_TRUE(module->start(&error)) << qPrintable(error);
        window->setProbePort(module->port());
        setRange({"127", "0", "0", "1", "3"});
    }
    // The window goes first, then the module stops. `module` is null when SetUp skipped or failed
    // before creating it.
    void TearDown() override {
        SearchRunTest::TearDown();
        if (module)
            module->stop();
    }

    std::unique_ptr<lansim::LanModule> module;
};

} // namespace

// All three loopback addresses answer the echo, so List1 holds all three, but only the module's
// address asks for a login: one line in listIPAdr and exactly one accepted connection. A
// double-click on that line hands it to SearchSelectedIP.
TEST_F(PingRunTest, loopbackRange_findsEveryResponderAndListsOnlyTheModuleThatAsksForALogin) {
    QTest::mouseClick(button("cmdSearchPing"), Qt::LeftButton);
    EXPECT_EQ(lines("List1"), QStringList({"127.0.0.1", "127.0.0.2", "127.0.0.3"}));
    EXPECT_EQ(lines("listIPAdr"), QStringList({"127.0.0.2"}));
    EXPECT_EQ(module->connectionsAccepted(), 1);
    expectIdle();

    list("listIPAdr")->setCurrentRow(0);
    window->listIPAdr_DblClick();
    EXPECT_EQ(SearchSelectedIP, "127.0.0.2");
}

TEST_F(PingRunTest, englishProgram_showsTheStepsAndTheEndInEnglish) {
    // While `english` lives the program runs in English. reopen builds a new window in that
    // language, and the new window needs the module's probe port set again.
    const ShippedLanguage english(2);
    reopen();
    window->setProbePort(module->port());
    setRange({"127", "0", "0", "2", "2"});
    QStringList shown;
    QTimer sampler;
    // The step text shows only for a moment, so a timer samples lblInfo every 20 ms during the run
    // and keeps each distinct text for the check and for the failure message.
    QObject::connect(&sampler, &QTimer::timeout, [&] {
        if (!shown.contains(info()))
            shown << info();
    });
    sampler.start(20);
    QTest::mouseClick(button("cmdSearchPing"), Qt::LeftButton);
    EXPECT_TRUE(shown.contains("Step 2: trying to log in at IP ... 127.0.0.2"))
        << qPrintable(shown.join(" | "));
    EXPECT_EQ(lines("listIPAdr"), QStringList({"127.0.0.2"}));
    expectIdle(QStringLiteral("Standing by ..."));
}

TEST_F(PingRunTest, stopDuringTheEchoes_probesNothing) {
    // The zero-delay timer fires on the first event turn inside the run, so Stop is pressed while
    // the echoes are still going.
    QTimer::singleShot(0, window.get(), [this] { QTest::mouseClick(button("cmdStop"), Qt::LeftButton); });
    QTest::mouseClick(button("cmdSearchPing"), Qt::LeftButton);
    // At most one echo result may already be listed when Stop arrives; no login probe may have
    // reached the module.
    EXPECT_LE(lines("List1").size(), 1);
    EXPECT_TRUE(lines("listIPAdr").isEmpty());
    EXPECT_EQ(module->connectionsAccepted(), 0);
    expectIdle();
}

// Stop ends the login probes too, the one in progress included, and keeps what was found so far.
TEST_F(PingRunTest, stopDuringTheLoginProbes_endsThemAndKeepsWhatWasFound) {
    // One case per moment of stopping: what is found and how many connections the module accepts
    // depend on when Stop comes.
    struct Case {
        const char *situation;
        std::function<bool()> stopWhen;
        QStringList found;
        int connections;
    };
    const Case cases[] = {
        {"while the first responder is probed",
         [this] { return info() == "2.Step Login IP ... 127.0.0.1"; },
         {},
         0},
        {"once the module was found", [this] { return !lines("listIPAdr").isEmpty(); }, {"127.0.0.2"}, 1},
    };
    for (const Case &c : cases) {
        // The module lives across both cases, so the connections of each case are counted as a
        // difference from this value.
        const int connectionsBefore = module->connectionsAccepted();
        QStringList shown;
        QTimer user;
        // The timer plays the user: it records each info text and clicks Stop once, at the moment
        // the case chooses, then stops itself.
        QObject::connect(&user, &QTimer::timeout, [&] {
            if (!shown.contains(info()))
                shown << info();
            if (!c.stopWhen())
                return;
            user.stop();
            QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
        });
        user.start(5);
        QTest::mouseClick(button("cmdSearchPing"), Qt::LeftButton);
        // A timer still active here means the condition never held and Stop was never pressed.
        EXPECT_FALSE(user.isActive()) << c.situation << ": Stop never pressed";
        // Stop comes in the login phase, so all three echo results stay listed.
        EXPECT_EQ(lines("List1").size(), 3) << c.situation;
        EXPECT_EQ(lines("listIPAdr"), c.found) << c.situation;
        EXPECT_EQ(module->connectionsAccepted() - connectionsBefore, c.connections) << c.situation;
        // In either case the run must end before the last address's login probe begins.
        EXPECT_FALSE(shown.contains("2.Step Login IP ... 127.0.0.3")) << qPrintable(shown.join(" | "));
        expectIdle();
    }
}

// A start of 3 above an end of 1 fails the range check: only the message box appears, no address
// is echoed and nothing connects.
TEST_F(PingRunTest, badRange_startsNoRun) {
    setRange({"127", "0", "0", "3", "1"});
    QTest::mouseClick(button("cmdSearchPing"), Qt::LeftButton);
    EXPECT_EQ(harness::boxes().texts(),
              QStringList({"Der IP-Adresse Startwert ist grösser als der Endwert !"}));
    EXPECT_TRUE(lines("List1").isEmpty());
    EXPECT_EQ(module->connectionsAccepted(), 0);
}

TEST_F(SearchRunTest, loginProbe_listsAHostOnlyWhenItAsksForTheLogin) {
    const struct {
        const char *situation;
        QByteArrayList arrivals;
        bool listed;
    } cases[] = {
        {"prompt in the greeting", {"\r\nQLV-LAN login: "}, true},
        {"banner, then the prompt in upper case", {"QLV-LAN ready\r\n", "Login:"}, true},
        {"prompt split over two arrivals", {"QLV-LAN log", "in:"}, true},
        {"prompt's parts with other text between", {"QLV-LAN log", "\r\nin:"}, false},
        {"accepts but stays silent", {}, false},
    };
    // Each case starts List1 with one selected line and an empty result list, and uses a new peer.
    // The peer accepts at 50 ms and each arrival follows 200 ms after the one before, so two
    // arrivals come at 250 and 450 ms, within the probe's wait.
    for (const auto &c : cases) {
        PlainPeer peer;
        QListWidget *probed = list("List1");
        probed->clear();
        probed->addItem(QStringLiteral("127.0.0.1"));
        probed->setCurrentRow(0);
        list("listIPAdr")->clear();
        window->setProbePort(peer.port());
        int delay = 50;
        QTimer::singleShot(delay, window.get(), [&peer] { (void)peer.accept(500); });
        for (const QByteArray &arrival : c.arrivals)
            QTimer::singleShot(delay += 200, window.get(), [&peer, arrival] { peer.send(arrival); });
        // ProbeLogin answers true for any valid address. Whether the host was listed is checked on
        // listIPAdr: a prompt split over two arrivals counts, but its parts with other text
        // between do not.
        EXPECT_TRUE(window->ProbeLogin(QStringLiteral("127.0.0.1"))) << c.situation;
        EXPECT_EQ(lines("listIPAdr"), c.listed ? QStringList({"127.0.0.1"}) : QStringList()) << c.situation;
        pumpFor(0);
    }
}

TEST_F(SearchRunTest, loginProbe_refusedOrNoAddress_listsNothing) {
    list("List1")->addItem(QStringLiteral("127.0.0.1"));
    list("List1")->setCurrentRow(0);
    window->setProbePort(closedLoopbackPort());
    EXPECT_TRUE(window->ProbeLogin(QStringLiteral("127.0.0.1")));
    EXPECT_FALSE(window->ProbeLogin(QStringLiteral("127.0.0.300")));
    EXPECT_TRUE(lines("listIPAdr").isEmpty());
}

// The probe waits about a second for a login prompt. Its 20 event points alone give the window 20 turns;
// pausing in slices of at most 20 ms between them gives it at least 50.
TEST_F(SearchRunTest, loginProbe_keepsTheWindowTurningThroughItsSecondOfWaiting) {
    // A closed port makes the connection fail, so the whole wait is spent without a prompt. The
    // check asks for 35 turns, more than the 20 the event points alone would give.
    window->setProbePort(closedLoopbackPort());
    harness::EventLoopTurns turns;
    EXPECT_TRUE(window->ProbeLogin(QStringLiteral("127.0.0.1")));
    EXPECT_GE(turns.count(), 35);
}

TEST_F(SearchRunTest, macRun_endsAtTheSoughtAddressOrRunsThroughForEveryModule) {
    const QString prefix = QStringLiteral("192.168.112.");
    const struct {
        const char *situation;
        QStringList target;
        bool findAll;
        QStringList lines;
        int asked;
    } cases[] = {
        {"lower-case target",
         {"0a", "1b", "2c", "3d", "4e", "5f"},
         false,
         {"IP:192.168.112.9        MAC:0A-1B-2C-3D-4E-5F"},
         9},
        {"the second module",
         {"02", "51", "4C", "12", "34", "56"},
         false,
         {"IP:192.168.112.185        MAC:02-51-4C-12-34-56"},
         185},
        {"no such address", {"02", "51", "4C", "00", "00", "21"}, false, {}, 254},
        {"every module of the maker",
         {"00", "00", "00", "00", "00", "00"},
         true,
         {"IP:192.168.112.20        MAC:02-51-4C-00-00-20",
          "IP:192.168.112.185        MAC:02-51-4C-12-34-56"},
         254},
    };
    for (const auto &c : cases) {
        // freshWindow deletes the stored settings, so each case starts from the default range. The
        // lookup belongs to the window, so useFixtureNeighbours must follow it.
        freshWindow();
        useFixtureNeighbours();
        asked.clear();
        setMacTarget(c.target);
        window->findChild<QCheckBox *>(QStringLiteral("chkFindAllVelk"))->setChecked(c.findAll);
        QTest::mouseClick(button("cmdSearchMAC"), Qt::LeftButton);
        EXPECT_EQ(lines("listIPAdr"), c.lines) << c.situation;
        EXPECT_EQ(asked.size(), c.asked) << c.situation;
        EXPECT_EQ(asked.value(0), prefix + "1") << c.situation;
        expectIdle();
    }
}

// Range .5 to .50 with a target outside it. At .7, `onAsk` checks that every control except Stop
// and the MAC boxes' contents is held, and that the counter shows the current octet 7. It then
// presses Stop, and the run ends once .7 is answered, after exactly three asks.
TEST_F(SearchRunTest, macRun_locksTheRangeAndStopsAfterTheAddressInProgress) {
    useFixtureNeighbours();
    setRange({"192", "168", "112", "5", "50"});
    setMacTarget({"02", "51", "4C", "12", "34", "56"});
    onAsk = [this](const QString &address) {
        if (!address.endsWith(QLatin1String(".7")))
            return;
        EXPECT_TRUE(button("cmdStop")->isEnabled());
        EXPECT_FALSE(button("cmdSearchPing")->isEnabled());
        EXPECT_FALSE(button("cmdSearchMAC")->isEnabled());
        EXPECT_FALSE(box("txtDotEnd")->isEnabled());
        EXPECT_FALSE(window->findChild<OctetBar *>(QStringLiteral("VSDot01"))->isEnabled());
        EXPECT_FALSE(button("cmdDHCPServer")->isEnabled()) << "it would move the range under the run";
        EXPECT_FALSE(macBox(0)->isEnabled()) << "the search took the address as it began";
        EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("lblNumber"))->text(), "7");
        QTest::mouseClick(button("cmdStop"), Qt::LeftButton);
    };
    QTest::mouseClick(button("cmdSearchMAC"), Qt::LeftButton);
    EXPECT_EQ(asked, QStringList({"192.168.112.5", "192.168.112.6", "192.168.112.7"}));
    expectIdle();
    EXPECT_TRUE(macBox(0)->isEnabled()) << "usable again";
}

// Closing at .30 ends the run first: no address after .30 is asked. The results found so far are
// kept (the .20 entry, then an empty slot), and the find-all choice is stored as "1".
TEST_F(SearchRunTest, closingDuringARun_endsTheRunFirstThenStoresAndCloses) {
    useFixtureNeighbours();
    setRange({"192", "168", "112", "1", "254"});
    window->findChild<QCheckBox *>(QStringLiteral("chkFindAllVelk"))->setChecked(true);
    onAsk = [this](const QString &address) {
        if (address.endsWith(QLatin1String(".30")))
            window->close();
    };
    QTest::mouseClick(button("cmdSearchMAC"), Qt::LeftButton);
    EXPECT_EQ(asked.size(), 30);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(SearchResultList[0], "IP:192.168.112.20        MAC:02-51-4C-00-00-20");
    EXPECT_EQ(SearchResultList[1], "");
    EXPECT_EQ(platform::GetSetting(QStringLiteral("LANSearch"), QStringLiteral("SearchAll")), "1");
}

// Escape in a MAC box, which stays usable during the run, is the window's Escape: the run ends, then the
// window closes.
TEST_F(SearchRunTest, escapeInAMacBoxDuringARun_endsTheRunThenClosesTheWindow) {
    // The target is missing from the fixture, so without Escape the run would go through the whole
    // range.
    useFixtureNeighbours();
    setRange({"192", "168", "112", "1", "254"});
    window->findChild<QCheckBox *>(QStringLiteral("chkFindAllVelk"))->setChecked(false);
    setMacTarget({"02", "51", "4C", "00", "00", "21"});
    onAsk = [this](const QString &address) {
        if (!address.endsWith(QLatin1String(".30")))
            return;
        macBox(4)->setFocus();
        QTest::keyClick(macBox(4), Qt::Key_Escape);
    };
    QTest::mouseClick(button("cmdSearchMAC"), Qt::LeftButton);
    EXPECT_EQ(asked.size(), 30);
    EXPECT_FALSE(window->running());
    EXPECT_FALSE(window->isVisible());
}

// Whatever the user can reach in the window during a search is either held, or what it opens leaves the
// search going: a dialog with an event loop of its own would keep it from asking the next address until
// the user closes it.
TEST_F(SearchRunTest, everyControlDuringARun_isHeldOrWhatItOpensLeavesTheRunGoing) {
    // A target that no neighbour has keeps the run going until the harness presses Stop.
    useFixtureNeighbours();
    setRange({"192", "168", "112", "1", "254"});
    // An address that no neighbour has: the search goes through the range.
    setMacTarget({"02", "51", "4C", "00", "00", "21"});
    // cmdStop is named to the harness apart from the other controls. The first lambda says when
    // the trying may begin; the second ends the run once every control was tried.
    harness::ControlsDuringRun user(*window, {QStringLiteral("cmdStop")});
    // Once everything was used, the search need not go on to its end.
    user.startWhen([this] { return window->running(); },
                   [this] { QTest::mouseClick(button("cmdStop"), Qt::LeftButton); });

    QTest::mouseClick(button("cmdSearchMAC"), Qt::LeftButton);

    ASSERT_TRUE(user.finished()) << "the search never got going";
    EXPECT_EQ(user.unusedAtRunEnd(), 0) << "the search ended before everything was tried";
    EXPECT_TRUE(user.stalled().isEmpty()) << user.stalled().join(QLatin1Char('\n')).toStdString();
    // Held, the address boxes open no menu either: the search took what they hold as it began.
    EXPECT_EQ(user.openedWhileRunning(), QStringList()) << "all but Stop and the results is held";
}

// The English window shows its own title and labels before any run, and a one-address run ends
// with the English standby text.
TEST_F(SearchRunTest, englishProgram_endsARunWithTheOpeningTextAndShowsItsLabelsInEnglish) {
    const ShippedLanguage english(2);
    reopen();
    EXPECT_EQ(window->windowTitle(), "Search for QLV-LAN");
    EXPECT_EQ(window->findChild<QLabel *>(QStringLiteral("Label2"))->text(),
              "Default LAN IP 192.168.112.185");
    EXPECT_TRUE(window->findChild<QLabel *>(QStringLiteral("Label3"))->text().endsWith("(values 0x00-0xFF)"));
    EXPECT_EQ(info(), "Standing by ...");
    useFixtureNeighbours();
    setRange({"192", "168", "112", "9", "9"});
    QTest::mouseClick(button("cmdSearchMAC"), Qt::LeftButton);
    expectIdle(QStringLiteral("Standing by ..."));
}

// Equal start and end scan one address: .9, which holds the target, so one line is listed.
TEST_F(SearchRunTest, singleAddressRange_scansExactlyOne) {
    useFixtureNeighbours();
    setRange({"192", "168", "112", "9", "9"});
    setMacTarget({"0A", "1B", "2C", "3D", "4E", "5F"});
    QTest::mouseClick(button("cmdSearchMAC"), Qt::LeftButton);
    EXPECT_EQ(asked, QStringList({"192.168.112.9"}));
    EXPECT_EQ(lines("listIPAdr").size(), 1);
}
