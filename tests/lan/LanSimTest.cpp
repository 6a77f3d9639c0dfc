/*
 * Tests the lansim LAN module: its command-line options, the login dialogue, the get listing and
 * its padding, how set, save, reboot and factorydefault change running and saved settings,
 * password masking in its log, injected faults and reply damage, and the lan-sim program itself.
 * LanSimTest holds one module per case, made by start, and login walks a PlainClient through the
 * login and password prompts.
 */
#include "PlainPeer.h"
#include "harness/PrintQt.h"

#include "harness/Harness.h"
#include "lan/LanModule.h"
#include "lan/LanModuleConfig.h"
#include "platform/Settings.h"
#include "qlv/ReplyDamage.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

class LanSimTest : public ::testing::Test {
protected:
    // Any module made before is replaced; error carries start's reason into the failure message.
    void start(lansim::Options options = {}) {
        module = std::make_unique<lansim::LanModule>(options);
        QString error;
        ASSERT_TRUE(module->start(&error)) << qPrintable(error);
    }

    // Logs in with the given words and gives what the module answered to the password: its banner and
    // prompt, or a refusal and the next login prompt.
    QByteArray login(PlainClient &client, const QByteArray &user, const QByteArray &password,
                     bool promptPending = true) {
        // A refused login already read the next login prompt, so the following call passes false
        // instead of waiting for it again.
        if (promptPending)
            client.receiveUntil("login: ");
        client.send(user + "\r");
        EXPECT_TRUE(client.receiveUntil("password: ").endsWith("password: "));
        client.send(password + "\r");
        // Stops at either prompt, so one call returns both a success and a refusal.
        return client.receiveUntil({"login: ", "> "});
    }

    std::unique_ptr<lansim::LanModule> module;
};

} // namespace

// "--listen" splits at the colon into address and port, port 0 included; every fault name listed
// must be accepted.
TEST(LanSimOptions, commandLineIsReadOrRefusedWithAReason) {
    QString error;
    const auto options =
        lansim::parseOptions({"--listen", "127.0.0.1:0", "--user", "u", "--password", "p", "--log",
                              "/tmp/x.log", "--fault", "split", "--ip", "127.0.0.1"},
                             &error);
    ASSERT_TRUE(options.has_value()) << qPrintable(error);
    EXPECT_EQ(options->address, "127.0.0.1");
    EXPECT_EQ(options->port, 0);
    EXPECT_EQ(options->user, "u");
    EXPECT_EQ(options->fault, lansim::Fault::Split);
    EXPECT_EQ(options->moduleAddress, "127.0.0.1");
    for (const char *fault :
         {"none", "silent", "split", "drop", "close-on-save", "no-replies", "drip", "repeat-login",
          "repeat-password", "repeat-banner", "close-after-save", "control-byte"})
        EXPECT_TRUE(lansim::parseOptions({"--listen", "127.0.0.1:0", "--fault", fault}).has_value()) << fault;
    EXPECT_EQ(lansim::parseOptions({"--listen", "127.0.0.1:0", "--listing-padding", "6000"})->listingPadding,
              6000);
    // Refused: no options, no port, a port above 65535, an unknown fault, a negative or
    // non-numeric padding, and a stray word; each refusal must give a reason.
    for (const QStringList &bad :
         {QStringList{}, QStringList{"--listen", "127.0.0.1"}, QStringList{"--listen", "127.0.0.1:99999"},
          QStringList{"--listen", "127.0.0.1:0", "--fault", "odd"},
          QStringList{"--listen", "127.0.0.1:0", "--listing-padding", "-1"},
          QStringList{"--listen", "127.0.0.1:0", "--listing-padding", "much"},
          QStringList{"--listen", "127.0.0.1:0", "extra"}}) {
        error.clear();
        EXPECT_FALSE(lansim::parseOptions(bad, &error).has_value()) << qPrintable(bad.join(' '));
        EXPECT_FALSE(error.isEmpty());
    }
}

// Each --damage is "line=damages", damages split by ';' into kind:lineStart with any numbers
// after; e.g. "split:Interchar:22:50" gives SplitAt with a 50 ms pause. Repeated options keep
// their order, and the line may hold spaces.
TEST(LanSimOptions, damageOptionsNameTheLineAndEachDamage) {
    using Kind = qlvsim::ReplyDamage::Kind;
    QString error;
    const auto options = lansim::parseOptions({"--listen", "127.0.0.1:0", "--damage",
                                               "get=drop:Password;cr:Local;split:Interchar:22:50", "--damage",
                                               "set host tcps 6001 300=refuse"},
                                              &error);
    ASSERT_TRUE(options.has_value()) << qPrintable(error);
    ASSERT_EQ(options->damage.size(), 2u);
    const auto &[line, damages] = options->damage[0];
    EXPECT_EQ(line, "get");
    ASSERT_EQ(damages.size(), 3u);
    EXPECT_EQ(damages[0].kind, Kind::DropLine);
    EXPECT_EQ(damages[1].kind, Kind::LoneCR);
    EXPECT_EQ(damages[1].lineStart, "Local");
    EXPECT_EQ(damages[2].kind, Kind::SplitAt);
    EXPECT_EQ(damages[2].pauseMs, 50);
    EXPECT_EQ(options->damage[1].first, "set host tcps 6001 300");
    error.clear();
    // An unknown kind refuses the option, and the reason quotes the whole value.
    EXPECT_FALSE(lansim::parseOptions({"--listen", "127.0.0.1:0", "--damage", "get=shout"}, &error));
    EXPECT_TRUE(error.contains("get=shout")) << qPrintable(error);
}

// The demo's module holds the address it is reached at, so that writing its settings back keeps the next
// login on this machine; a factory reset brings the factory address back.
TEST_F(LanSimTest, moduleAddressOption_isTheStaticAddressItListsAndKeepsUntilAFactoryReset) {
    lansim::Options options;
    options.moduleAddress = QStringLiteral("127.0.0.1");
    start(options);
    PlainClient client(module->port());
    login(client, "qorvu", "qorvu");
    client.send("get\r");
    // The listing ends with its last setting and the prompt, which is where the wait stops.
    const QByteArray listing = client.receiveUntil("(ms): 50\r> ");
    EXPECT_TRUE(listing.contains("\r\nCurrent_IP: 127.0.0.1\r\n")) << listing.constData();
    EXPECT_TRUE(listing.contains("\r\nIP_mode: static\r\nIP_address: 127.0.0.1\r\n")) << listing.constData();
    // reboot closes the connection; the address given stays in the running settings after it.
    client.send("reboot\r");
    EXPECT_TRUE(client.peerClosed());
    EXPECT_EQ(module->state().running.ipAddress, "127.0.0.1");
    EXPECT_EQ(module->state().running.currentIP, "127.0.0.1");

    PlainClient again(module->port());
    login(again, "qorvu", "qorvu");
    // factorydefault also closes, and the factory address returns.
    again.send("factorydefault\r");
    EXPECT_TRUE(again.peerClosed());
    EXPECT_EQ(module->state().running.ipAddress, "192.168.112.185");
}

TEST_F(LanSimTest, damagedAnswersGoOutAsToldAndARefusedCommandChangesNothing) {
    using qlvsim::ReplyDamage;
    lansim::Options options;
    options.logPath = harness::scratchPath(QStringLiteral("lan-sim-damage.log"));
    options.password = QStringLiteral("Geheim42");
    // Local_port's line starts with "Local_port: ", 12 bytes, so byte 12 is the port's first
    // digit: 6001 goes out as 9001. DTR's line ends in a lone CR, Username's is left out and
    // Password's comes in two pieces 100 ms apart.
    options.damage = {{"get",
                       {ReplyDamage::dropLine("Username"), ReplyDamage::changeByte("Local_port", 12, '9'),
                        ReplyDamage::loneCR("DTR"), ReplyDamage::splitAt("Password", 12, 100)}},
                      {"set ip dhcp", {ReplyDamage::refuse()}}};
    start(options);
    {
        PlainClient client(module->port());
        login(client, "qorvu", "Geheim42");
        client.send("get\r");
        const QByteArray listing = client.receiveUntil("(ms): 50\r> ");
        EXPECT_FALSE(listing.contains("Username")) << listing.constData();
        EXPECT_TRUE(listing.contains("\r\nLocal_port: 9001\r\n")) << listing.constData();
        EXPECT_TRUE(listing.contains("\r\nFlow_control: none\r\nDTR_option: always high\rDSR_option: none\r"))
            << listing.constData();
        // The client joins the two pieces back into one line.
        EXPECT_TRUE(listing.contains("Password: Geheim42\r\n")) << "the cut joins up again";
        client.send("set ip dhcp\r");
        EXPECT_EQ(client.receiveUntil("> "), "set ip dhcp\r\nERROR: refused\r\n> ");
        client.send("exit\r");
        EXPECT_TRUE(client.peerClosed());
    }
    // The refused command changed nothing, and the changed byte was only in the answer.
    EXPECT_EQ(module->state().running.ipMode, "static");
    EXPECT_EQ(module->state().running.localPort, 6001) << "only the answer is damaged";
    module->stop();
    QFile file(options.logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    // The cut after 12 bytes splits the line into "Password: Ge" and "heim42"; the log must mask
    // the whole password and keep neither piece.
    EXPECT_TRUE(log.contains("Password: ********")) << "a cut inside the password line hides none of it";
    EXPECT_FALSE(log.contains("Geheim")) << log.constData();
    EXPECT_FALSE(log.contains("eim42")) << log.constData();
}

// The listing goes through the program's own parser, which must find it complete.
TEST_F(LanSimTest, listingHoldsEveryKeyTheProgramReads) {
    start();
    PlainClient client(module->port());
    EXPECT_TRUE(login(client, "qorvu", "qorvu").contains("Type 'help' to get command usages"));
    client.send("get\r");
    const QByteArray listing = client.receiveUntil("\r\n> ");
    ASSERT_TRUE(listing.startsWith("get\r\n")) << "the command is echoed";
    LanModuleConfigRecord config;
    const auto result = modVelk10::ParseLanListing(QString::fromLatin1(listing), config);
    EXPECT_TRUE(result.complete);
    EXPECT_EQ(config.UserName.withoutPadding(), "qorvu");
}

// A test makes a listing of any size from the padding: it adds exactly that many bytes, in whole lines
// that keep the listing's form, the settings the program reads around them.
TEST(LanSimListing, paddingAddsExactlyThatManyBytesInWholeLines) {
    // The factory listing's plain size of 550 bytes is the base every padded size is checked
    // against.
    const lansim::ModuleSettings settings = lansim::factorySettings("qorvu", "qorvu");
    const QByteArray plain = lansim::listingText(settings);
    EXPECT_EQ(plain.size(), 550) << "as README.md says";
    for (const int padding : {17, 18, 64, 65, 66, 130, 131, 1000, 64986, 64987, 700000}) {
        const QByteArray padded = lansim::listingText(settings, padding);
        EXPECT_EQ(padded.size(), plain.size() + padding) << padding;
        EXPECT_TRUE(padded.endsWith("\r\nInterchar_timeout(ms): 50\r\n")) << padding;
        LanModuleConfigRecord config;
        EXPECT_TRUE(modVelk10::ParseLanListing(QString::fromLatin1(padded), config).complete) << padding;
        // Skips the echoed first piece and checks the next ten lines still end in CR before LF.
        for (const QByteArray &line : padded.split('\n').mid(1, 10))
            EXPECT_TRUE(line.endsWith('\r')) << padding << ": " << line.constData();
    }
}

TEST_F(LanSimTest, factoryLoginWordIsASettingAndOptionsOverrideIt) {
    // Without options the module's factory user and password both come from this setting.
    platform::SaveSetting(QStringLiteral("Secrets"), QStringLiteral("LanLoginWord"), QStringLiteral("other"));
    start();
    {
        PlainClient client(module->port());
        EXPECT_TRUE(login(client, "other", "other").contains("Type 'help'"));
    }
    // The first module is gone before the second starts.
    module.reset();
    lansim::Options options;
    options.user = QStringLiteral("admin");
    options.password = QStringLiteral("geheim");
    start(options);
    PlainClient client(module->port());
    EXPECT_TRUE(login(client, "admin", "geheim").contains("Type 'help'"));
}

TEST_F(LanSimTest, wrongLoginsAreNamedAndTheThirdEndsTheConnection) {
    start();
    PlainClient client(module->port());
    // A wrong user and a wrong password are each named; the second call finds the login prompt
    // already read.
    EXPECT_TRUE(login(client, "peter", "qorvu").contains("invalid user"));
    EXPECT_TRUE(login(client, "qorvu", "nope", false).contains("invalid password"));
    // The third wrong attempt ends with the module closing the connection.
    client.send("x\r");
    client.receiveUntil("password: ");
    client.send("y\r");
    EXPECT_TRUE(client.peerClosed());
}

TEST_F(LanSimTest, setCommandsAreCheckedAndOnlySaveKeepsThemOverARestart) {
    start();
    struct Case {
        QByteArray command;
        bool accepted;
    };
    // set admin needs a name, a password and a third word; a hyphen in the password is refused,
    // byte 0xA0 is not; set ip static needs three addresses with parts up to 255; set host takes
    // only tcps and a nonzero port.
    const Case cases[] = {
        {"set admin bob s3cret QLV_LAN", true},
        {"set admin bob", false},
        {"set admin bob pass-word QLV_LAN", false},
        {"set admin bob pass\xA0 QLV_LAN", true},
        {"set ip static 10.0.0.5 255.0.0.0 10.0.0.1", true},
        {"set ip static 10.0.0.256 255.0.0.0 10.0.0.1", false},
        {"set ip static 10.0.0.5 255.0.0.0", false},
        {"set ip dhcp", true},
        {"set host tcps 6002 0", true},
        {"set host tcps 0 0", false},
        {"set host udp 6002 0", false},
        {"set baud 9600", false},
        {"frobnicate", false},
    };
    PlainClient client(module->port());
    login(client, "qorvu", "qorvu");
    for (const Case &c : cases) {
        client.send(c.command + "\r");
        // Every reply echoes the command, then either OK or ERROR, then the prompt.
        const QByteArray reply = client.receiveUntil("> ");
        EXPECT_TRUE(reply.startsWith(c.command + "\r\n")) << c.command.constData();
        EXPECT_EQ(reply.contains("OK\r\n"), c.accepted) << c.command.constData();
        EXPECT_EQ(reply.contains("ERROR"), !c.accepted) << c.command.constData();
    }
    // Changes go to the running settings at once; saved keeps the old until save.
    EXPECT_EQ(module->state().running.ipMode, "dhcp");
    EXPECT_EQ(module->state().saved.ipMode, "static");
    // reboot starts again from the saved settings, so the port changed without save is back at
    // 6001.
    client.send("reboot\r");
    EXPECT_TRUE(client.peerClosed());
    EXPECT_EQ(module->state().running.localPort, 6001) << "unsaved changes are gone after a restart";
}

TEST_F(LanSimTest, factoryDefaultRestoresTheFactorySettings) {
    start();
    {
        PlainClient client(module->port());
        login(client, "qorvu", "qorvu");
        // All three commands go in one send; factorydefault overwrites even what save just stored.
        client.send("set host tcps 7000 5\rsave\rfactorydefault\r");
        EXPECT_TRUE(client.peerClosed());
    }
    EXPECT_EQ(module->state().saved, lansim::factorySettings("qorvu", "qorvu"));
}

TEST_F(LanSimTest, logNeverHoldsAPassword) {
    lansim::Options options;
    options.logPath = harness::scratchPath(QStringLiteral("lan-sim.log"));
    options.password = QStringLiteral("Geheim42");
    start(options);
    {
        PlainClient client(module->port());
        login(client, "qorvu", "Geheim42");
        client.send("get\r");
        client.receiveUntil("(ms):");
        // The upper-case command must be masked too, and the log holds neither the login password
        // nor either new one.
        client.send("SET Admin qorvu Alt77 QLV_LAN\r");
        client.receiveUntil("> ");
        client.send("set admin qorvu Neu99 QLV_LAN\r");
        client.receiveUntil("> ");
        client.send("exit\r");
        EXPECT_TRUE(client.peerClosed());
    }
    module->stop();
    QFile file(options.logPath);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    EXPECT_TRUE(log.contains("> get"));
    // The password is masked with eight stars, whatever its length.
    EXPECT_TRUE(log.contains("set admin qorvu ******** QLV_LAN"));
    EXPECT_FALSE(log.contains("Geheim42"));
    EXPECT_FALSE(log.contains("Neu99"));
    EXPECT_FALSE(log.contains("Alt77"));
}

TEST_F(LanSimTest, repeatingFaultsAskAgainInsteadOfGoingOn) {
    start();
    {
        // RepeatLogin answers every user name with the login prompt again, never the password
        // prompt.
        module->setFault(lansim::Fault::RepeatLogin);
        PlainClient client(module->port());
        client.receiveUntil("login: ");
        for (int i = 0; i < 3; ++i) {
            client.send("qorvu\r");
            EXPECT_EQ(client.receiveUntil({"login: ", "password: "}), "\r\nQLV-LAN login: ");
        }
    }
    {
        // RepeatPassword accepts the user but answers every password with the password prompt
        // again.
        module->setFault(lansim::Fault::RepeatPassword);
        PlainClient client(module->port());
        client.receiveUntil("login: ");
        client.send("qorvu\r");
        EXPECT_EQ(client.receiveUntil("password: "), "\r\npassword: ");
        for (int i = 0; i < 3; ++i) {
            client.send("qorvu\r");
            EXPECT_EQ(client.receiveUntil({"password: ", "> "}), "\r\npassword: ");
        }
    }
    // RepeatBanner answers get with the banner again instead of the listing.
    module->setFault(lansim::Fault::RepeatBanner);
    PlainClient client(module->port());
    login(client, "qorvu", "qorvu");
    for (int i = 0; i < 2; ++i) {
        client.send("get\r");
        const QByteArray answer = client.receiveUntil("> ");
        EXPECT_TRUE(answer.startsWith("get\r\n")) << answer.constData();
        EXPECT_TRUE(answer.contains("Type 'help' to get command usages")) << answer.constData();
        EXPECT_FALSE(answer.contains("Serial_no")) << answer.constData();
    }
}

TEST_F(LanSimTest, closeAfterSaveStoresConfirmsAndThenCloses) {
    lansim::Options options;
    options.fault = lansim::Fault::CloseAfterSave;
    start(options);
    PlainClient client(module->port());
    login(client, "qorvu", "qorvu");
    client.send("set host tcps 6002 0\r");
    client.receiveUntil("> ");
    client.send("save\r");
    // The save is confirmed in full, prompt included, before the module closes.
    EXPECT_EQ(client.receiveUntil("> "), "save\r\nOK\r\n> ");
    EXPECT_TRUE(client.peerClosed());
    // The change was stored before the close.
    EXPECT_EQ(module->state().saved.localPort, 6002);
}

// A listing with a control byte, one with more settings than the program knows, and one that drips.
TEST_F(LanSimTest, listingFaultsShapeTheListing) {
    start();
    // Sets the fault and padding, then logs in anew and gets the listing up to its end.
    const auto listing = [this](lansim::Fault fault, int padding) {
        module->setFault(fault);
        module->setListingPadding(padding);
        PlainClient client(module->port());
        login(client, "qorvu", "qorvu");
        client.send("get\r");
        return client.receiveUntil("(ms): 50\r\n> ");
    };
    const QByteArray withNul = listing(lansim::Fault::ControlByte, 0);
    // The length 20 keeps the NUL byte inside the text compared.
    EXPECT_TRUE(withNul.contains(QByteArray("\r\nUsername: qor\0vu\r\n", 20))) << withNul.constData();

    const QByteArray padded = listing(lansim::Fault::None, 6000);
    EXPECT_GT(padded.size(), 6000);
    // Padding is made of lines named Reserved_ with a number.
    EXPECT_TRUE(padded.contains("\r\nReserved_0001: ")) << padded.left(400).constData();
    LanModuleConfigRecord config;
    EXPECT_TRUE(modVelk10::ParseLanListing(QString::fromLatin1(padded), config).complete)
        << "the settings the program does not know are passed over";

    module->setFault(lansim::Fault::Drip);
    module->setListingPadding(0);
    PlainClient client(module->port());
    login(client, "qorvu", "qorvu");
    client.send("get\r");
    EXPECT_EQ(client.receiveUntil("get\r\n"), "get\r\n");
    // A byte a second: the wait ends long before the listing could have come whole.
    const QByteArray dripped = client.receiveUntil("(ms):", 3000);
    EXPECT_FALSE(dripped.isEmpty());
    EXPECT_TRUE(lansim::listingText(module->state().running).startsWith(dripped)) << dripped.constData();
    EXPECT_LT(dripped.size(), lansim::listingText(module->state().running).size() / 4);
}

TEST(LanSimProgram, printsItsPortAndServesUntilTerminated) {
    QProcess sim;
    // Port 0 lets the program pick a free port, which it prints after the last colon of its first
    // line.
    sim.start(harness::binaryFolder() + QStringLiteral("/lan-sim"), {"--listen", "127.0.0.1:0"});
    ASSERT_TRUE(sim.waitForStarted());
    ASSERT_TRUE(sim.waitForReadyRead(5000));
    const QString line = QString::fromLatin1(sim.readLine()).trimmed();
    ASSERT_TRUE(line.startsWith(QLatin1String("lan-sim listening on 127.0.0.1:"))) << qPrintable(line);
    PlainClient client(line.section(u':', -1).toInt());
    EXPECT_TRUE(client.receiveUntil("login: ").endsWith("login: "));
    // terminate asks the program to stop; it must end within 5 s with exit code 0.
    sim.terminate();
    EXPECT_TRUE(sim.waitForFinished(5000));
    EXPECT_EQ(sim.exitCode(), 0);
}
