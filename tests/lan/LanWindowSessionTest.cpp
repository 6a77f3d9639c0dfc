/*
 * Tests the window's configuration tab against a simulated LAN module on a loopback port. Login
 * fetches the module's listing with "get" and fills the tab. Save/Reboot sends set admin, set ip,
 * set host, save and reboot in that order, and the other session buttons send exit, reboot or
 * factorydefault. The fixture starts the module, opens the window and points its address and port
 * boxes at the module; commandsAfterGet then gives what the module received after the last listing
 * request. Faults and damaged replies check the window's reports, its buttons afterwards and the
 * project record, while timers stand in for a user closing mid-run.
 */
#include "DamagedListing.h"
#include "EventRecorder.h"
#include "LanWindowFixture.h"
#include "PlainPeer.h"
#include "ShippedLanguage.h"

#include "controls/RegisterTab.h"
#include "harness/ControlsDuringRun.h"
#include "harness/GermanWords.h"
#include "harness/Harness.h"
#include "lan/LanModule.h"
#include "platform/Boxes.h"
#include "qlv/ReplyDamage.h"

#include <QCloseEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cerrno>

namespace {

// The window on its configuration tab, pointed at the simulated module on loopback.
class LanWindowSession : public LanWindowFixture {
protected:
    // If the module cannot start, the nested assertion returns from here before the window is
    // opened, and the test's own later steps then fail.
    void startModule(const QString &user = {}, const QString &password = {},
                     lansim::Fault fault = lansim::Fault::None) {
        ASSERT_NO_FATAL_FAILURE(runModule(user, password, fault));
        open();
        box("txtVELK10IPAddress")->setText(QStringLiteral("127.0.0.1"));
        box("txtVELK10Port")->setText(QString::number(module->port()));
    }

    // A module on a free loopback port, without touching the window.
    void runModule(const QString &user = {}, const QString &password = {},
                   lansim::Fault fault = lansim::Fault::None) {
        // Leaving the user or password empty keeps the module's own login words. The wrong-login
        // test relies on this, passing empty values for the words it wants to keep.
        lansim::Options options;
        options.user = user;
        options.password = password;
        options.fault = fault;
        // Replacing the pointer destroys any earlier module, so a loop can stop one module and
        // start the next on a new port.
        module = std::make_unique<lansim::LanModule>(options);
        QString error;
        ASSERT_TRUE(module->start(&error)) << qPrintable(error);
    }

    // The buttons that act on the connection: Save/Reboot, Factory, Reboot and Close.
    QList<bool> sessionButtonsEnabled() {
        QList<bool> enabled;
        // Index 0 is Login, which loggedOut checks on its own.
        for (int button : {1, 2, 3, 4})
            enabled << control<QPushButton>("cmdVelk10", button)->isEnabled();
        return enabled;
    }

    bool saveAvailable() { return control<QPushButton>("cmdVelk10", 1)->isEnabled(); }

    // Logs in and waits until a whole listing is shown: only then is Save/Reboot offered.
    void login() {
        // The login runs asynchronously, so the helper processes events until Save/Reboot is
        // enabled. That happens only once a whole listing has been shown.
        click("cmdVelk10", 0);
        ASSERT_TRUE(pumpUntil([&] { return saveAvailable(); })) << "no listing shown";
    }

    // The lines the module received, from the first line after the listing request on.
    QByteArrayList commandsAfterGet() const {
        // lastIndexOf makes a later login count from its own "get"; with no "get" yet the list is
        // empty. For example, the requests "get", "set admin …", "set ip …" give the two set
        // lines.
        const QByteArrayList all = module->requests();
        const qsizetype get = all.lastIndexOf("get");
        return get < 0 ? QByteArrayList{} : all.mid(get + 1);
    }

    // An enabled Login button is taken as meaning that no session is open.
    bool loggedOut() { return control<QPushButton>("cmdVelk10", 0)->isEnabled(); }

    // Logs in to a module whose listing comes damaged, and waits for the message about it.
    void loginToDamagedListing() {
        // Waits first for the report, then for Login to be back, so the checks that follow see the
        // tab after the failed login has fully ended.
        harness::boxes().clear();
        click("cmdVelk10", 0);
        ASSERT_TRUE(pumpUntil([] { return !harness::boxes().shown().isEmpty(); }));
        ASSERT_TRUE(pumpUntil([&] { return loggedOut(); }));
    }

    QString status() { return control<QLabel>("lblTCPIP")->text(); }

    // The final sentence of every report about a write-back that stopped before "save".
    const QString nothingSaved =
        QStringLiteral("Ohne „save“ hat das LAN-Modul nichts davon gespeichert; die gesendeten Werte gelten "
                       "höchstens bis zu seinem nächsten Neustart.");

    // The window goes first, so it never outlives the module it is connected to.
    void TearDown() override {
        LanWindowFixture::TearDown();
        if (module)
            module->stop();
    }

    std::unique_ptr<lansim::LanModule> module;
};

} // namespace

TEST_F(LanWindowSession, goodLoginShowsTheListingInTheTab) {
    startModule();
    login();
    EXPECT_EQ(control<QLabel>("lblSerialnumber")->text(), "Serial number: 0912345678");
    EXPECT_EQ(control<QLabel>("lblEthernetAddress")->text(), "Ethernet add. [MAC]: 02-51-4C-12-34-56");
    EXPECT_EQ(control<QLabel>("lblFirmwareRev")->text(), "Firmware rev: v1.9.2");
    EXPECT_EQ(control<QLabel>("lblIPaddress")->text(), "IP address: 192.168.112.185");
    EXPECT_TRUE(control<QLabel>("lblTCPIP")->text().startsWith("TCP/IP-System: Connected to 127.0.0.1"));
    EXPECT_EQ(list("cboIPmode")->currentText(), "Static IP");
    EXPECT_EQ(list("cboSubnetmask")->currentText(), "255.255.255.0");
    EXPECT_EQ(list("cboGateway")->currentText(), "192.168.1.1");
    EXPECT_EQ(list("cboLocalport")->currentText(), "6001");
    EXPECT_EQ(list("cboInactivity")->currentText(), "300");
    EXPECT_EQ(list("cboHostmode")->currentText(), "TCP Server");
    EXPECT_EQ(list("cboBaudrate")->currentText(), "9600");
    EXPECT_EQ(list("cboDTR")->currentText(), "Always HIGH");
    EXPECT_EQ(box("txtUserID")->text(), "qorvu");
    EXPECT_FALSE(loggedOut());
    EXPECT_TRUE(saveAvailable());
    // The address box is locked while logged in, so the login address cannot change under an open
    // session.
    EXPECT_FALSE(box("txtVELK10IPAddress")->isEnabled());
    EXPECT_FALSE(control<QLabel>("lblTCPIPBusy")->isVisible());
    // Switches to the configuration tab so that the screenshot shows the listing.
    window().pageTabs_TabClick(2);
    screenshot("listing");
}

TEST_F(LanWindowSession, wrongLoginIsNamedAndTheTabIsReadyAgain) {
    struct Case {
        QString user;
        QString password;
        QString message;
    };
    const Case cases[] = {
        {"bob", "qorvu", "Login nicht möglich, falscher Username!"},
        {"qorvu", "other1", "Login nicht möglich, falsches Password!"},
    };
    for (const Case &c : cases) {
        harness::boxes().clear();
        // Case 1 gives the module user "bob", so the window's default user is wrong. Case 2 gives
        // it the password "other1", so the default password is wrong.
        startModule(c.user == "qorvu" ? QString() : c.user, c.password == "qorvu" ? QString() : c.password);
        click("cmdVelk10", 0);
        ASSERT_TRUE(pumpUntil([] { return !harness::boxes().shown().isEmpty(); })) << qPrintable(c.message);
        const auto &shown = harness::boxes().shown().first();
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.title, "Error Login");
        EXPECT_EQ(platform::iconOf(shown.style), platform::vbExclamation);
        EXPECT_EQ(status(), "TCP/IP-System: " + c.message);
        // Error status lines are drawn in red, (200, 0, 0).
        EXPECT_EQ(control<QLabel>("lblTCPIP")->palette().color(QPalette::WindowText), QColor(200, 0, 0));
        EXPECT_TRUE(loggedOut());
        // The IP list is still empty, which shows that nothing from the module reached the tab.
        EXPECT_TRUE(list("cboIPaddress")->currentText().isEmpty()) << "nothing was read";
        // Stopping here lets the next case start a module on a fresh port.
        module->stop();
    }
}

TEST_F(LanWindowSession, saveSendsTheSettingsThenSaveAndRebootAndLogsOut) {
    startModule();
    login();
    retype(list("cboIPaddress"), QStringLiteral("10.0.0.5"));
    retype(list("cboSubnetmask"), QStringLiteral("255.0.0.0"));
    retype(list("cboGateway"), QStringLiteral("10.0.0.1"));
    retype(list("cboInactivity"), QStringLiteral("60"));
    click("cmdVelk10", 1);
    ASSERT_TRUE(pumpUntil([&] { return commandsAfterGet().contains("reboot"); }));
    const QByteArrayList sent = commandsAfterGet();
    // Exactly five lines after "get". Only the start and end of the set admin line are checked,
    // not the words in between.
    ASSERT_EQ(sent.size(), 5) << sent.join(" | ").constData();
    EXPECT_TRUE(sent[0].startsWith("set admin qorvu ")) << sent[0].constData();
    EXPECT_TRUE(sent[0].endsWith(" QLV_LAN")) << sent[0].constData();
    EXPECT_EQ(sent[1], "set ip static 10.0.0.5 255.0.0.0 10.0.0.1");
    // The port is the listed 6001, unchanged; only the inactivity timeout was edited to 60.
    EXPECT_EQ(sent[2], "set host tcps 6001 60");
    EXPECT_EQ(sent[3], "save");
    EXPECT_EQ(sent[4], "reboot");
    EXPECT_EQ(module->state().saved.ipAddress, "10.0.0.5");
    EXPECT_EQ(module->state().saved.inactivity, 60);
    // After a save the address box takes the new IP, so the next login reaches the restarted
    // module.
    EXPECT_EQ(box("txtVELK10IPAddress")->text(), "10.0.0.5") << "the next login goes to the new address";
    EXPECT_TRUE(loggedOut());
    // All four session buttons are off because the module is restarting.
    EXPECT_EQ(sessionButtonsEnabled(), (QList<bool>{false, false, false, false}));
    EXPECT_EQ(window().windowTitle(), "QLV-LAN");
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    // Not just that the connection closes: that the module keeps the values and restarts on them.
    EXPECT_EQ(status(), "TCP/IP-System: Werte gespeichert, LAN-Modul startet neu");
    // A successful save is reported in green, (0, 200, 0).
    EXPECT_EQ(control<QLabel>("lblTCPIP")->palette().color(QPalette::WindowText), QColor(0, 200, 0));
    // After 200 ms the module has closed the connection, and that close does not overwrite the
    // save status.
    pumpFor(200);
    EXPECT_EQ(status(), "TCP/IP-System: Werte gespeichert, LAN-Modul startet neu") << "the module's close";
}

TEST_F(LanWindowSession, dhcpSaveSkipsTheAddressChecks) {
    startModule();
    login();
    // Index 1 is DHCP. The invalid IP "999" is then accepted, because the address checks apply
    // only in static mode.
    list("cboIPmode")->setCurrentIndex(1);
    retype(list("cboIPaddress"), QStringLiteral("999"));
    click("cmdVelk10", 1);
    ASSERT_TRUE(pumpUntil([&] { return commandsAfterGet().contains("reboot"); }));
    const QByteArrayList sent = commandsAfterGet();
    ASSERT_GE(sent.size(), 2);
    EXPECT_EQ(sent[1], "set ip dhcp");
    EXPECT_EQ(module->state().saved.ipMode, "dhcp");
}

// The simulated module refuses local port 0, so the write-back ends at its third line.
TEST_F(LanWindowSession, refusedSettingStopsBeforeSaveAndKeepsTheConnection) {
    startModule();
    login();
    const lansim::ModuleSettings savedBefore = module->state().saved;
    retype(list("cboLocalport"), QStringLiteral("0"));
    click("cmdVelk10", 1);
    // Read right after the click with no pumping: the write-back has already ended by the time the
    // click returns.
    const QByteArrayList sent = commandsAfterGet();
    ASSERT_EQ(sent.size(), 3) << sent.join(" | ").constData();
    EXPECT_EQ(sent[2], "set host tcps 0 300");
    EXPECT_FALSE(sent.contains("save"));
    EXPECT_FALSE(sent.contains("reboot"));
    EXPECT_EQ(module->state().saved, savedBefore);
    EXPECT_EQ(window().windowTitle(), "Error");
    // The status line repeats only the first line of the box text.
    EXPECT_EQ(status(), "TCP/IP-System: Das LAN-Modul hat „set host“ abgelehnt !");
    EXPECT_EQ(harness::boxes().texts(),
              QStringList{"Das LAN-Modul hat „set host“ abgelehnt !\r\n"
                          "Angenommen: set admin, set ip\r\nNicht gesendet: save, reboot\r\n" +
                          nothingSaved});
    // The session stays open after a refused setting, so the value can be corrected and saved
    // again.
    EXPECT_FALSE(loggedOut()) << "the installer can correct the value and save again";
}

// Every write-back that stops early says which lines the module accepted, which it never got, and what it
// has stored.
TEST_F(LanWindowSession, writeBackThatStopsEarly_saysWhatTheModuleAcceptedAndStoredAndKeepsTheLoginAddress) {
    struct Case {
        const char *situation;
        lansim::Fault fault;
        QByteArray damagedLine;
        std::vector<qlvsim::ReplyDamage> damage; // to the answer to that line
        QByteArray lastSent;
        QString message;
    };
    // Used when "save" went out but no reply came back, unlike nothingSaved, which is for runs
    // that stopped before "save".
    const QString saveUnknown =
        QStringLiteral("Ob das LAN-Modul die Werte gespeichert hat, ist nicht bekannt; nach seinem nächsten "
                       "Neustart gelten entweder sie oder die bisherigen.");
    // Each case breaks the run at a different line: a silent module, a refusal, a missing "OK", a
    // refused save, and a close at save. Every report lists what was accepted and what was never
    // sent.
    const Case cases[] = {
        {"silent",
         lansim::Fault::NoReplies,
         {},
         {},
         "set admin qorvu",
         "Das LAN-Modul hat auf „set admin“ nicht geantwortet !\r\nAngenommen: -\r\n"
         "Nicht gesendet: set ip, set host, save, reboot\r\n" +
             nothingSaved},
        {"refused in the middle",
         lansim::Fault::None,
         "set ip static 10.0.0.5 255.255.255.0 192.168.1.1",
         {qlvsim::ReplyDamage::refuse()},
         "set ip",
         "Das LAN-Modul hat „set ip“ abgelehnt !\r\nAngenommen: set admin\r\n"
         "Nicht gesendet: set host, save, reboot\r\n" +
             nothingSaved},
        {"verdict left out",
         lansim::Fault::None,
         "set host tcps 6001 300",
         {qlvsim::ReplyDamage::dropLine("OK")},
         "set host",
         "Die Antwort des LAN-Moduls auf „set host“ ist nicht lesbar !\r\nAngenommen: set admin, set ip\r\n"
         "Nicht gesendet: save, reboot\r\n" +
             nothingSaved},
        {"save refused",
         lansim::Fault::None,
         "save",
         {qlvsim::ReplyDamage::refuse()},
         "save",
         "Das LAN-Modul hat „save“ abgelehnt !\r\nAngenommen: set admin, set ip, set host\r\n"
         "Nicht gesendet: reboot\r\n" +
             nothingSaved},
        {"closed at save",
         lansim::Fault::CloseOnSave,
         {},
         {},
         "save",
         "Das LAN-Modul hat bei „save“ die Verbindung beendet !\r\n"
         "Angenommen: set admin, set ip, set host\r\nNicht gesendet: reboot\r\n" +
             saveUnknown},
    };
    for (const Case &c : cases) {
        startModule({}, {}, c.fault);
        if (!c.damagedLine.isEmpty())
            module->setReplyDamage(c.damagedLine, c.damage);
        // The short answer limit lets the silent case give up quickly; connecting keeps its full
        // limit.
        window().session().setTimeLimits({.connectMs = 20000, .answerMs = 600});
        login();
        retype(list("cboIPaddress"), QStringLiteral("10.0.0.5"));
        harness::boxes().clear();
        click("cmdVelk10", 1);
        ASSERT_EQ(harness::boxes().shown().size(), 1) << c.situation;
        const auto &shown = harness::boxes().shown().first();
        EXPECT_EQ(shown.text, c.message);
        EXPECT_EQ(shown.title, "Tolvex");
        EXPECT_EQ(platform::iconOf(shown.style), platform::vbExclamation);
        // The status line is the first line of the box text.
        EXPECT_EQ(status(), "TCP/IP-System: " + c.message.section(QStringLiteral("\r\n"), 0, 0));
        EXPECT_EQ(window().windowTitle(), "Error");
        const QByteArrayList sent = commandsAfterGet();
        ASSERT_FALSE(sent.isEmpty());
        EXPECT_TRUE(sent.last().startsWith(c.lastSent)) << sent.join(" | ").constData();
        EXPECT_FALSE(sent.contains("reboot"));
        // A failed write-back must not move the address box away from the module it logged in to.
        EXPECT_EQ(box("txtVELK10IPAddress")->text(), "127.0.0.1")
            << "a failed write-back keeps the login address";
        module->stop();
    }
}

// The module stored the values but closed the connection before "reboot": no error, but it runs on the old
// values until it restarts, and the user is told so.
TEST_F(LanWindowSession, moduleThatClosesAfterSave_saysTheValuesAreSavedAndNeedARestart) {
    // This fault makes the module store the values and then close the connection before "reboot".
    startModule({}, {}, lansim::Fault::CloseAfterSave);
    login();
    retype(list("cboIPaddress"), QStringLiteral("10.0.0.5"));
    click("cmdVelk10", 1);
    const QString saved =
        QStringLiteral("Das LAN-Modul hat die Werte gespeichert, „reboot“ konnte aber nicht "
                       "mehr gesendet werden.");
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    const auto &shown = harness::boxes().shown().first();
    EXPECT_EQ(shown.text, saved + "\r\nDie Werte gelten erst nach einem Neustart des LAN-Moduls !");
    EXPECT_EQ(shown.title, "Tolvex");
    EXPECT_EQ(status(), "TCP/IP-System: Werte gespeichert, LAN-Modul nicht neu gestartet");
    // The title stays normal, because here the module did store the values.
    EXPECT_EQ(window().windowTitle(), "QLV-LAN") << "no error: the module holds the values";
    EXPECT_EQ(module->state().saved.ipAddress, "10.0.0.5");
    EXPECT_EQ(commandsAfterGet().last(), "save");
    EXPECT_EQ(box("txtVELK10IPAddress")->text(), "127.0.0.1") << "the module runs on the old address";
}

// Once the module has closed the connection, no button may do nothing when pressed: those that need the
// connection are off, Login is on (to this module or another one), the tab keeps what the module listed,
// and the next login offers the session's buttons again.
TEST_F(LanWindowSession, moduleThatClosesTheConnectionAfterItsListing_leavesLoginTheOnlySessionButton) {
    // The three ways the connection can end: the module stops by itself, it closes at "save", or
    // it closes after "save".
    struct Case {
        const char *situation;
        lansim::Fault fault;
        bool writeBack; // the module closes during a Save/Reboot; else it goes away by itself
        QString status;
    };
    const Case cases[] = {
        {"module gone", lansim::Fault::None, false, "TCP/IP-System: Disconnecting..."},
        {"closed at save", lansim::Fault::CloseOnSave, true,
         "TCP/IP-System: Das LAN-Modul hat bei „save“ die Verbindung beendet !"},
        {"closed after save", lansim::Fault::CloseAfterSave, true,
         "TCP/IP-System: Werte gespeichert, LAN-Modul nicht neu gestartet"},
    };
    const QList<bool> allOff{false, false, false, false};
    for (const Case &c : cases) {
        startModule({}, {}, c.fault);
        login();
        if (c.writeBack)
            click("cmdVelk10", 1);
        else
            module->stop();
        // Waits until Login is back, whichever way the connection ended.
        ASSERT_TRUE(pumpUntil([&] { return loggedOut(); })) << c.situation;
        EXPECT_EQ(sessionButtonsEnabled(), allOff) << c.situation;
        EXPECT_TRUE(box("txtVELK10IPAddress")->isEnabled()) << c.situation;
        EXPECT_TRUE(box("txtVELK10Port")->isEnabled()) << c.situation;
        EXPECT_EQ(status(), c.status);
        EXPECT_EQ(control<QLabel>("lblTCPIP")->palette().color(QPalette::WindowText), QColor(200, 0, 0));
        // The serial number label keeps what the module listed, even though the session is gone.
        EXPECT_EQ(control<QLabel>("lblSerialnumber")->text(), "Serial number: 0912345678") << c.situation;

        // A fresh module on a new port shows that Login works again and brings back all four
        // session buttons.
        module->stop();
        ASSERT_NO_FATAL_FAILURE(runModule());
        box("txtVELK10Port")->setText(QString::number(module->port()));
        login();
        EXPECT_EQ(sessionButtonsEnabled(), (QList<bool>{true, true, true, true})) << c.situation;
        module->stop();
    }
}

// Each case damages the listing differently: a missing line, a changed byte, lines ending in CR
// only, an out-of-range port, or a NUL byte. The failed login must leave every box as it was
// before the login.
TEST_F(LanWindowSession, damagedListingIsReportedAndEveryBoxKeepsWhatItShowed) {
    using qlvsim::ReplyDamage;
    struct Case {
        const char *situation;
        std::vector<ReplyDamage> damage;
        int localPort;
        QString where;
        lansim::Fault fault = lansim::Fault::None;
    };
    const Case cases[] = {
        {"a line left out", {ReplyDamage::dropLine("Username")}, 6001, "Username:"},
        {"a byte changed",
         {ReplyDamage::changeByte("Inactivity", 24, 'x')},
         6001,
         "Inactivity_timeout(s): 3x0"},
        {"lines ending in CR only", {ReplyDamage::loneCR("Serial")}, 6001, "Serial_no.: 0912345678"},
        {"a port out of range", {}, 40000, "Local_port: 40000"},
        {"a NUL in the user name", {}, 6001, "Username: qor", lansim::Fault::ControlByte},
    };
    for (const Case &c : cases) {
        startModule({}, {}, c.fault);
        // The damage applies to the reply to "get", which is the listing itself.
        module->setReplyDamage("get", c.damage);
        lansim::ModuleState state = module->state();
        // Every case sets the running port, at 6001 except for the out-of-range case.
        state.running.localPort = c.localPort;
        module->setState(state);
        // Text typed before the login must survive it, which the checks below verify.
        retype(box("txtPassword2"), QStringLiteral("typed"));
        ASSERT_NO_FATAL_FAILURE(loginToDamagedListing());
        const auto &shown = harness::boxes().shown().first();
        // damagedListingMessage and damagedListingStatus build the expected texts around the
        // quoted spot where the listing failed.
        EXPECT_EQ(shown.text, damagedListingMessage(c.where)) << c.situation;
        EXPECT_EQ(shown.title, "Error Login");
        EXPECT_EQ(status(), damagedListingStatus(c.where));
        EXPECT_EQ(control<QLabel>("lblTCPIP")->palette().color(QPalette::WindowText), QColor(200, 0, 0));
        EXPECT_EQ(box("txtUserID")->text(), "qorvu") << c.situation;
        EXPECT_EQ(box("txtPassword")->text(), "qorvu") << c.situation;
        EXPECT_EQ(box("txtPassword2")->text(), "typed") << c.situation;
        // The boxes show what the fresh window held before the login, not partial values from the
        // damaged listing.
        EXPECT_EQ(list("cboLocalport")->currentText(), "") << c.situation;
        EXPECT_EQ(list("cboInactivity")->currentText(), "") << c.situation;
        EXPECT_EQ(list("cboIPmode")->currentText(), "DHCP") << c.situation;
        EXPECT_EQ(control<QLabel>("lblSerialnumber")->text(), "Serial number: ") << c.situation;
        EXPECT_FALSE(saveAvailable()) << c.situation;
        close();
        // Closing stores nothing from a listing that was refused.
        EXPECT_EQ(lan().LanLocalPort.withoutPadding(), "") << "nothing read, nothing stored: " << c.situation;
        EXPECT_EQ(lan().ModuleSerialNo.withoutPadding(), "") << c.situation;
        module->stop();
    }
}

// A good login first fills the tab. The user then edits a value and ends the session with Close
// (button 4), before a second login to a changed module gets a damaged listing.
TEST_F(LanWindowSession, damagedListingAfterAnotherModulesLoginKeepsThatModulesValuesAndBlocksSave) {
    startModule();
    login();
    retype(list("cboInactivity"), QStringLiteral("77"));
    click("cmdVelk10", 4);
    ASSERT_TRUE(pumpUntil([&] { return commandsAfterGet().contains("exit"); }));
    lansim::ModuleState other = module->state();
    // A different serial number and an out-of-range port make the second listing both foreign and
    // damaged.
    other.running.serialNo = QStringLiteral("0999999999");
    other.running.localPort = 40000;
    module->setState(other);
    ASSERT_NO_FATAL_FAILURE(loginToDamagedListing());
    EXPECT_EQ(list("cboIPaddress")->currentText(), "192.168.112.185");
    EXPECT_EQ(list("cboLocalport")->currentText(), "6001");
    // Both the first module's values and the user's edit remain in the tab.
    EXPECT_EQ(list("cboInactivity")->currentText(), "77") << "what the user typed stays";
    EXPECT_EQ(control<QLabel>("lblSerialnumber")->text(), "Serial number: 0912345678");
    EXPECT_FALSE(saveAvailable());
    // The module record keeps the first listing whole, not parts of the damaged one.
    EXPECT_EQ(modVelk10::LanModuleConfig().LocalPort, 6001) << "the record keeps the whole listing";
}

TEST_F(LanWindowSession, saveRebootWaitsForAWholeListing) {
    // The Silent fault lets the connection open, but no whole listing ever comes.
    startModule({}, {}, lansim::Fault::Silent);
    click("cmdVelk10", 0);
    ASSERT_TRUE(pumpUntil([&] { return window().session().IsConnected(); }));
    EXPECT_FALSE(saveAvailable());
    EXPECT_TRUE(control<QPushButton>("cmdVelk10", 4)->isEnabled()) << "Close ends the session";
    // A press that reaches Save/Reboot all the same while the login goes on is refused as any operation
    // that would start during another: the login is not over until its listing is shown.
    window().cmdVelk10_Click(1);
    pumpFor(100);
    // Within 100 ms nothing reached the module as a result of the direct call.
    EXPECT_TRUE(module->requests().isEmpty()) << module->requests().join(" | ").constData();
    EXPECT_EQ(harness::boxes().texts(),
              QStringList{
                  QStringLiteral("Ein anderer Vorgang läuft gerade. Bitte warten Sie, bis er beendet ist.")});
}

TEST_F(LanWindowSession, addressModeTheListCannotShowSelectsNoneAndTheWriteBackLeavesIt) {
    startModule();
    lansim::ModuleState state = module->state();
    state.running.ipMode = QStringLiteral("pppoe");
    module->setState(state);
    // Standard values first set the mode to Static IP, so the -1 index below can only come from
    // the listing.
    window().cmdStdValue2_Click();
    ASSERT_EQ(list("cboIPmode")->currentText(), "Static IP");
    click("cmdVelk10", 0);
    ASSERT_TRUE(pumpUntil([&] { return saveAvailable(); }));
    // "pppoe" has no entry in the list, so nothing is selected.
    EXPECT_EQ(list("cboIPmode")->currentIndex(), -1);
    click("cmdVelk10", 1);
    ASSERT_TRUE(pumpUntil([&] { return commandsAfterGet().contains("reboot"); }));
    const QByteArrayList sent = commandsAfterGet();
    // Four lines: with no mode selected the write-back leaves out "set ip", so the module keeps
    // "pppoe".
    ASSERT_EQ(sent.size(), 4) << sent.join(" | ").constData();
    EXPECT_TRUE(sent[1].startsWith("set host ")) << sent[1].constData();
    EXPECT_EQ(module->state().saved.ipMode, "pppoe");
}

TEST_F(LanWindowSession, loginWordsThatSpellAVerdictAreNoVerdict) {
    startModule();
    login();
    // Login words that read like replies must go out as plain arguments and must not be taken as
    // the module's answer.
    retype(box("txtUserID"), QStringLiteral("ERROR"));
    retype(box("txtPassword"), QStringLiteral("OK"));
    retype(box("txtPassword2"), QStringLiteral("OK"));
    click("cmdVelk10", 1);
    ASSERT_TRUE(pumpUntil([&] { return commandsAfterGet().contains("reboot"); }));
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    EXPECT_EQ(module->state().saved.user, "ERROR");
    EXPECT_EQ(window().windowTitle(), "QLV-LAN");
    EXPECT_TRUE(loggedOut());
}

TEST_F(LanWindowSession, loginToAnAddressThatNeverAnswersGivesUpAndSaysSo) {
    open();
    // A listener that never answers, so that connecting runs into its limit.
    const UnansweringListener silent;
    box("txtVELK10IPAddress")->setText(QStringLiteral("127.0.0.1"));
    box("txtVELK10Port")->setText(QString::number(silent.port()));
    // A 300 ms connect limit keeps the wait short; the status is polled for up to 5000 ms.
    window().session().setTimeLimits({.connectMs = 300, .answerMs = 10000});
    click("cmdVelk10", 0);
    const QString timedOut =
        QStringLiteral("TCP/IP-System: LAN-Modul unter 127.0.0.1 nicht erreichbar (Connection "
                       "timed out, Fehler Nr. %1): IP-Adresse, Strom und Kabel prüfen")
            .arg(ETIMEDOUT);
    EXPECT_TRUE(pumpUntil([&] { return control<QLabel>("lblTCPIP")->text() == timedOut; }, 5000))
        << qPrintable(control<QLabel>("lblTCPIP")->text());
    EXPECT_EQ(harness::boxes().texts().size(), 1) << "and a box says what to check";
    EXPECT_TRUE(loggedOut()) << "ready for another Login";
}

// Each case breaks one field and restores it afterwards, so every press fails on that field alone.
TEST_F(LanWindowSession, invalidFieldsAreNamedAndNothingIsSent) {
    startModule();
    login();
    struct Case {
        const char *name;
        QString value;
        QString message;
        QString title;
    };
    const Case cases[] = {
        {"txtUserID", "", "Kein Login-Username eingegeben !", "Username"},
        {"txtPassword", "", "Kein Login-Passwörter eingegeben !", "Password"},
        {"txtPassword2", "QORVU", "Eingegebene Login-Passwörter stimmen nicht überein !", "Password"},
        {"cboIPaddress", "192.168.1.256", "Eingegebene IP-Adresse stimmen nicht !", "IPAddress"},
        {"cboSubnetmask", "", "Eingegebene Subnet-Mask stimmen nicht !", "Subnet Mask"},
        {"cboGateway", "10.0.1", "Eingegebene Gateway-Adresse stimmen nicht !", "Gateway"},
        {"cboLocalport", "", "Kein Localport eingegeben !", "LocalPort"},
        {"cboInactivity", "", "Kein Inactivity Timeout eingegeben !", "Inactivity Timeout"},
    };
    const QString address = box("txtVELK10IPAddress")->text();
    for (const Case &c : cases) {
        auto *target = qobject_cast<QWidget *>(platform::findControl(window(), QLatin1String(c.name)));
        ASSERT_NE(target, nullptr);
        auto *asList = qobject_cast<QComboBox *>(target);
        const QString old = asList ? asList->currentText() : qobject_cast<QLineEdit *>(target)->text();
        if (asList)
            asList->setEditText(c.value);
        else
            qobject_cast<QLineEdit *>(target)->setText(c.value);
        harness::boxes().clear();
        click("cmdVelk10", 1);
        ASSERT_EQ(harness::boxes().shown().size(), 1) << c.name;
        EXPECT_EQ(harness::boxes().shown().first().text, c.message);
        EXPECT_EQ(harness::boxes().shown().first().title, c.title);
        if (asList)
            asList->setEditText(old);
        else
            qobject_cast<QLineEdit *>(target)->setText(old);
    }
    // No case sent anything after the listing, and the session is still open.
    EXPECT_TRUE(commandsAfterGet().isEmpty());
    EXPECT_FALSE(loggedOut());
    EXPECT_EQ(box("txtVELK10IPAddress")->text(), address) << "only a sent write moves the login address";
}

TEST_F(LanWindowSession, sessionButtonsSendTheirCommandAndLogOut) {
    startModule();
    struct Case {
        int button;
        QByteArray command;
    };
    // Close, Reboot and Factory: each is pressed in a new session of the same module.
    const Case cases[] = {{4, "exit"}, {3, "reboot"}, {2, "factorydefault"}};
    for (const Case &c : cases) {
        login();
        window().cmdVelk10_Click(c.button);
        // Checked right after the call: the window logs out at once and does not wait for the
        // module.
        EXPECT_TRUE(loggedOut()) << c.command.constData();
        ASSERT_TRUE(pumpUntil([&] { return commandsAfterGet().contains(c.command); }))
            << c.command.constData();
        list("cboIPaddress")->setEditText(QString());
    }
}

TEST_F(LanWindowSession, closingAfterALoginStoresTheSessionValuesInTheProject) {
    startModule();
    login();
    close();
    EXPECT_EQ(lan().ModuleSerialNo.withoutPadding(), "0912345678");
    EXPECT_EQ(lan().ModuleMAC.withoutPadding(), "02-51-4C-12-34-56");
    EXPECT_EQ(lan().ModuleFirmware.withoutPadding(), "v1.9.2");
    EXPECT_EQ(lan().ModuleCurrentIP.withoutPadding(), "192.168.112.185");
    EXPECT_EQ(lan().LanIP.withoutPadding(), "192.168.112.185");
    EXPECT_EQ(lan().LanLocalPort.value(), "6001");
    EXPECT_EQ(lan().LanInactivity.withoutPadding(), "300");
    EXPECT_EQ(lan().LanIPMode, 0);
    EXPECT_EQ(lan().LanUser.withoutPadding(), "qorvu");
    // Closing ends the session, so the test waits for "exit" or for Login to be back before the
    // module is torn down.
    ASSERT_TRUE(pumpUntil([&] { return module->requests().contains("exit") || loggedOut(); }));
}

// A close during a write-back is never lost and never leaves the module half written: before "save" it
// ends the write-back at once (the module keeps none of it) and says what went out; once "save" has gone
// out, the write-back ends with the restart first. Either way the window closes on the one request.
TEST_F(LanWindowSession, closeDuringAWriteBack_endsItAtOnceBeforeSaveOrAfterTheRestartAndCloses) {
    struct Case {
        const char *name;
        lansim::Fault fault;
        QByteArray closeWhenSent;
        int linesSent;
        QStringList boxes;
        QString savedAddress;
    };
    // Before "save" the close cuts the run after "set admin" and reports it. After "save" all five
    // lines go out and the module holds the new address.
    const Case cases[] = {
        {"silent module, before save", lansim::Fault::NoReplies, "set admin", 1,
         QStringList{QStringLiteral(
             "Das Schreiben zum LAN-Modul wurde beim Schließen des Fensters abgebrochen.\r\n"
             "Gesendet: set admin\r\nNicht gesendet: set ip, set host, save, reboot\r\n"
             "Ohne „save“ hat das LAN-Modul nichts davon gespeichert; die gesendeten Werte gelten "
             "höchstens bis zu seinem nächsten Neustart.")},
         QStringLiteral("192.168.112.185")},
        {"after save", lansim::Fault::None, "save", 5, QStringList{}, QStringLiteral("10.0.0.5")},
    };
    for (const Case &c : cases) {
        startModule({}, {}, c.fault);
        // Longer than any wait for a close may take: the close must not sit the limit out.
        window().session().setTimeLimits({.connectMs = 20000, .answerMs = 60000});
        login();
        retype(list("cboIPaddress"), QStringLiteral("10.0.0.5"));
        harness::boxes().clear();
        QTimer user;
        // Polls every 10 ms and closes the window as soon as the last line received starts with
        // the case's line.
        QObject::connect(&user, &QTimer::timeout, [&] {
            const QByteArrayList sent = commandsAfterGet();
            if (sent.isEmpty() || !sent.last().startsWith(c.closeWhenSent))
                return;
            user.stop();
            window().close();
        });
        user.start(10);

        click("cmdVelk10", 1);

        // A stopped timer shows that the close happened during the click.
        EXPECT_FALSE(user.isActive()) << c.name << ": never closed";
        EXPECT_FALSE(window().isVisible()) << c.name;
        EXPECT_EQ(commandsAfterGet().size(), c.linesSent)
            << c.name << ": " << commandsAfterGet().join(" | ").constData();
        EXPECT_EQ(harness::boxes().texts(), c.boxes) << c.name;
        EXPECT_EQ(module->state().saved.ipAddress, c.savedAddress) << c.name;
        module->stop();
    }
}

namespace {

// A close request as the window system sends it (close box, Alt+F4): to the window's handle.
void closeBox(QWidget &window) {
    QCloseEvent request;
    QCoreApplication::sendEvent(window.windowHandle(), &request);
}

// Escape is the second way a user can close the window.
void escapeKey(QWidget &window) {
    QTest::keyClick(&window, Qt::Key_Escape);
}

// A step of the write-back: the line the module has just received when the user closes the window.
struct WriteBackStep {
    const char *name;
    QByteArray line;
    int linesSent;       // what the module has got once the write-back has ended
    QString closeReport; // empty once "save" has gone out: the write-back then goes on to its end
};

const QString sentNothingSaved =
    QStringLiteral("\r\nOhne „save“ hat das LAN-Modul nichts davon gespeichert; die gesendeten Werte gelten "
                   "höchstens bis zu seinem nächsten Neustart.");
const QString closedWhileWriting =
    QStringLiteral("Das Schreiben zum LAN-Modul wurde beim Schließen des Fensters abgebrochen.\r\n");

// linesSent rises 1, 2, 3 for the steps before "save". Both "save" and "reboot" end with all 5
// lines sent, because once "save" has gone out the run finishes.
const WriteBackStep writeBackSteps[] = {
    {"setAdmin", "set admin qorvu qorvu QLV_LAN", 1,
     closedWhileWriting + "Gesendet: set admin\r\nNicht gesendet: set ip, set host, save, reboot" +
         sentNothingSaved},
    {"setIp", "set ip static 10.0.0.5 255.255.255.0 192.168.1.1", 2,
     closedWhileWriting + "Gesendet: set admin, set ip\r\nNicht gesendet: set host, save, reboot" +
         sentNothingSaved},
    {"setHost", "set host tcps 6001 300", 3,
     closedWhileWriting + "Gesendet: set admin, set ip, set host\r\nNicht gesendet: save, reboot" +
         sentNothingSaved},
    {"save", "save", 5, {}},
    {"reboot", "reboot", 5, {}},
};

// Combines the session fixture with a WriteBackStep parameter.
class CloseDuringWriteBack : public LanWindowSession, public ::testing::WithParamInterface<WriteBackStep> {};

} // namespace

// A close asked for at any step of a write-back is never lost: before "save" has gone out it ends the
// write-back at once, nothing more reaches the module and the user is told what went out; once "save" has
// gone out, the write-back ends with the restart first. Either way the window closes on the one request.
// Each step is tried many times over, by the close box and by Escape, while the module still owes its
// verdict on the line and once it has given it.
TEST_P(CloseDuringWriteBack, neverGetsLostAndStopsTheWriteBackBeforeSave) {
    const WriteBackStep &step = GetParam();
    // Each step runs 2 rounds × 2 verdict timings × 2 ways of closing, which makes 8 sessions.
    const std::pair<const char *, void (*)(QWidget &)> closes[] = {{"close box", closeBox},
                                                                   {"Escape", escapeKey}};
    for (int round = 0; round < 2; ++round) {
        for (const bool verdictLate : {true, false}) {
            for (const auto &[closeName, closeWindow] : closes) {
                SCOPED_TRACE(testing::Message()
                             << closeName << (verdictLate ? ", verdict late" : ", verdict at once")
                             << ", round " << round);
                startModule();
                if (verdictLate)
                    module->setReplyDamage(step.line, {qlvsim::ReplyDamage::splitAt("OK", 0, 1500)});
                login();
                retype(list("cboIPaddress"), QStringLiteral("10.0.0.5"));
                harness::boxes().clear();
                QTimer user;
                // The init-capture is needed because a structured binding cannot be captured
                // directly before C++20.
                QObject::connect(&user, &QTimer::timeout, [&, closeWindow = closeWindow] {
                    const QByteArrayList sent = commandsAfterGet();
                    // The module's record is compared with the line as lansim::maskPasswords
                    // renders it, which matters for the set admin step.
                    if (sent.isEmpty() || sent.last() != lansim::maskPasswords(step.line))
                        return;
                    user.stop();
                    closeWindow(window());
                });
                user.start(5);

                click("cmdVelk10", 1);

                // After "reboot" no wait is left in which the close could come: it comes after the run.
                ASSERT_TRUE(pumpUntil([&] { return !user.isActive() && !window().isVisible(); }))
                    << "never closed";
                EXPECT_EQ(commandsAfterGet().size(), step.linesSent)
                    << commandsAfterGet().join(" | ").constData();
                // Steps before "save" leave the module's stored address at the one listed; later
                // steps store the new one.
                EXPECT_EQ(module->state().saved.ipAddress,
                          step.closeReport.isEmpty() ? "10.0.0.5" : "192.168.112.185");
                EXPECT_EQ(harness::boxes().texts(),
                          step.closeReport.isEmpty() ? QStringList() : QStringList{step.closeReport});
                module->stop();
            }
        }
    }
}

// Each instance is named after its step, e.g.
// EveryStep/CloseDuringWriteBack.neverGetsLostAndStopsTheWriteBackBeforeSave/setIp.
INSTANTIATE_TEST_SUITE_P(EveryStep, CloseDuringWriteBack, ::testing::ValuesIn(writeBackSteps),
                         [](const auto &info) { return std::string(info.param.name); });

// Whatever the user can reach in the window during a write-back is either held, or what it opens leaves
// the write-back going: a dialog with an event loop of its own would keep it from taking the module's
// answers until the user closes it, and the answer's time limit runs on meanwhile.
TEST_F(LanWindowSession, everyControlDuringAWriteBack_isHeldOrWhatItOpensLeavesTheWriteBackGoing) {
    startModule();
    login();
    // The harness tries the window's controls while a run is going on and records which ones
    // stalled it or opened something.
    harness::ControlsDuringRun user(window(), {});
    // The write-back holds the buttons that would start another exchange, the standard values among them.
    user.startWhen([this] { return !control<QPushButton>("cmdStdValue2")->isEnabled(); });

    click("cmdVelk10", 1);

    ASSERT_TRUE(user.finished()) << "the write-back never got going";
    // No control may be left untried when the write-back ends.
    EXPECT_EQ(user.unusedAtRunEnd(), 0) << "the write-back ended before everything was tried";
    EXPECT_TRUE(user.stalled().isEmpty()) << user.stalled().join(QLatin1Char('\n')).toStdString();
    // Held, the boxes open no menu either: the write-back took what they hold as it began.
    EXPECT_EQ(user.openedWhileRunning(), QStringList()) << "all but the tab strip is held";
    EXPECT_TRUE(pumpUntil([&] { return commandsAfterGet().contains("reboot"); }))
        << commandsAfterGet().join(" | ").constData();
}

TEST_F(LanWindowSession, englishProgramShowsTheSessionsStatusLinesAndMessagesInEnglish) {
    // English stays the language for as long as this object lives, i.e. the whole test.
    const ShippedLanguage english(2);
    startModule();
    auto *tabs = control<RegisterTab>("RegisterTab1");
    EXPECT_EQ(tabs->GetTabCaption(1).trimmed(), "LAN factory settings via QLV-RS232");
    EXPECT_EQ(tabs->GetTabCaption(2).trimmed(), "LAN setup via QLV-LAN");
    login();
    EXPECT_EQ(status(), "TCP/IP system: connected to 127.0.0.1 from 127.0.0.1");
    EXPECT_EQ(control<QLabel>("lblEthernetAddress")->text(), "Ethernet addr. [MAC]: 02-51-4C-12-34-56");
    EXPECT_EQ(list("cboIPmode")->currentText(), "Static IP");
    click("cmdVelk10", 4);
    EXPECT_EQ(status(), "TCP/IP system: disconnecting...");

    // A missing password line makes this login fail with the damaged-listing report.
    module->setReplyDamage("get", {qlvsim::ReplyDamage::dropLine("Password")});
    ASSERT_NO_FATAL_FAILURE(loginToDamagedListing());
    const auto &shown = harness::boxes().shown().first();
    EXPECT_EQ(shown.text,
              "The LAN module's settings listing is incomplete or damaged (“Password:”); the login "
              "failed!\r\nThe boxes keep their previous values.");
    EXPECT_EQ(shown.title, "Login error");
    EXPECT_EQ(status(), "TCP/IP system: Settings listing incomplete: “Password:”");

    module->clearReplyDamage();
    // Only set host is refused, so the write-back stops at its third line.
    module->setReplyDamage("set host tcps 6001 300", {qlvsim::ReplyDamage::refuse()});
    login();
    harness::boxes().clear();
    click("cmdVelk10", 1);
    EXPECT_EQ(status(), "TCP/IP system: The LAN module refused “set host”!");
    EXPECT_EQ(window().windowTitle(), "Error");

    // A module that cannot be reached: said in words, with what to check.
    click("cmdVelk10", 4);
    // A closed loopback port refuses the connection, which gives the unreachable report together
    // with its error number.
    box("txtVELK10Port")->setText(QString::number(closedLoopbackPort()));
    harness::boxes().clear();
    click("cmdVelk10", 0);
    ASSERT_TRUE(pumpUntil([&] { return !harness::boxes().shown().isEmpty(); }));
    EXPECT_EQ(
        harness::boxes().texts().last(),
        "The LAN module at 127.0.0.1 cannot be reached: Connection refused.\r\nCheck the IP address, that "
        "the LAN module is switched on and that its network cable is plugged in.");
    EXPECT_EQ(status(),
              QStringLiteral("TCP/IP system: LAN module at 127.0.0.1 not reachable (Connection refused, "
                             "error no. %1): check the IP address, power and cable")
                  .arg(ECONNREFUSED));
    EXPECT_TRUE(loggedOut());
    // No box text may contain any German word.
    for (const auto &box : harness::boxes().shown())
        EXPECT_EQ(harness::germanWordsIn(box.text), QStringList()) << qPrintable(box.text);
}

// What the module's listing shows goes back byte for byte when nobody edited it: a character at the end of
// a login word is no padding, however white it looks.
TEST_F(LanWindowSession, loginWordsOfTheListingGoBackByteForByte) {
    // A no-break space (U+00A0) sits at the end of the user name and at both ends of the password.
    const QString user = QStringLiteral("bob") + QChar(0xA0);
    const QString password = QChar(0xA0) + QStringLiteral("pass") + QChar(0xA0);
    startModule(user, password);
    box("txtUserID")->setText(user);
    box("txtPassword")->setText(password);
    login();
    EXPECT_EQ(box("txtUserID")->text(), user);
    EXPECT_EQ(box("txtPassword")->text(), password);
    EXPECT_EQ(box("txtPassword2")->text(), password);

    click("cmdVelk10", 1);
    ASSERT_TRUE(pumpUntil([&] { return commandsAfterGet().contains("reboot"); }));
    EXPECT_TRUE(harness::boxes().shown().isEmpty()) << harness::boxes().texts().join(" | ").toStdString();
    EXPECT_EQ(module->state().saved.user, user);
    EXPECT_EQ(module->state().saved.password, password);
    close();
    // The project record pads each value with spaces to 10 characters, e.g. the 4-character user
    // gets 6 spaces, and keeps the no-break space as it is.
    EXPECT_EQ(lan().LanUser.value(), user.leftJustified(10));
    EXPECT_EQ(lan().LanPassword.value(), password.leftJustified(10));
}

// A TAB at a value's end is a control character like any other, not padding to drop: the listing is
// refused instead of a shortened password being shown and written back.
TEST_F(LanWindowSession, listingValueEndingInATab_isRefusedNotShortened) {
    // The module's password ends in a tab, so its listing must be refused instead of shown with
    // the tab removed.
    const QString password = QStringLiteral("pass\t");
    startModule({}, password);
    box("txtPassword")->setText(password);
    ASSERT_NO_FATAL_FAILURE(loginToDamagedListing());
    EXPECT_EQ(harness::boxes().shown().first().title, "Error Login");
    EXPECT_FALSE(saveAvailable());
}
