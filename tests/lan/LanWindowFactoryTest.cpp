/*
 * Tests the window's factory tab, which reads the controller's factory network settings over the
 * serial port when the window opens and writes them back as a run of lines when the factory button
 * is pressed. The fixture below starts a simulated controller and opens its port before the window
 * opens, because the read happens at opening. The controller records every request it receives, so
 * a test can check which write lines went out and in what order. Message boxes are scripted
 * through the harness, which answers the confirmation and captures each report with its title.
 */
#include "LanWindowFixture.h"

#include "harness/Harness.h"
#include "harness/SimulatedController.h"
#include "link/modRS232.h"
#include "platform/Boxes.h"
#include "project/ProjectDefaults.h"

#include <QLabel>
#include <QTimer>

namespace {

// The window with the simulated controller on an open COM1, as after a search.
class LanWindowFactory : public LanWindowFixture {
protected:
    // Creates the simulated controller with the given fault and opens its port at 9600 baud with
    // no parity. A failing ASSERT here returns only from this helper, so the calling test still
    // runs on.
    void startController(qlvsim::Fault fault = qlvsim::Fault::None) {
        controller =
            std::make_unique<harness::SimulatedController>(harness::SimulatedController::Setup{fault});
        ASSERT_TRUE(controller->isRunning());
        QString parity = QStringLiteral("None");
        ASSERT_TRUE(modRS232::OpenPort(controller->portName(), QStringLiteral("9600"), parity));
    }
    // The base TearDown destroys the window before the port is closed, so the window never
    // outlives the port it reads and writes through.
    void TearDown() override {
        LanWindowFixture::TearDown();
        modRS232::ClosePort();
    }

    // The factory requests the controller received after the read at opening.
    QByteArrayList factoryWrites() const {
        QByteArrayList writes;
        for (const QByteArray &request : controller->requests())
            if (request.startsWith("PA") && !request.startsWith("PA??"))
                writes << request.trimmed();
        return writes;
    }

    // Sets the texts directly, without key events. The mode list (Combo5) is left as it is, so
    // each case keeps the mode that the read or the previous case left.
    void setFactoryEntries(const QString &ip, const QString &mask, const QString &gateway,
                           const QString &port, const QString &user, const QString &password,
                           const QString &repeated) {
        list("Combo1")->setEditText(ip);
        list("Combo2")->setEditText(mask);
        list("Combo3")->setEditText(gateway);
        list("Combo4")->setEditText(port);
        box("txtFactoryUsername")->setText(user);
        box("txtFactoryPassword")->setText(password);
        box("txtFactoryPassword2")->setText(repeated);
    }

    // Null until startController runs. factoryWrites dereferences it, so it may only be called
    // after that.
    std::unique_ptr<harness::SimulatedController> controller;
};

} // namespace

// Uses the simulator's default state. Each address part is shown padded to three digits, as the
// controller holds it.
TEST_F(LanWindowFactory, openingShowsTheControllersFactoryValues) {
    startController();
    open();
    EXPECT_EQ(list("Combo1")->currentText(), "192.168.001.100");
    EXPECT_EQ(list("Combo2")->currentText(), "255.255.255.000");
    EXPECT_EQ(list("Combo3")->currentText(), "192.168.001.001");
    EXPECT_EQ(list("Combo4")->currentText(), "5000");
    EXPECT_EQ(list("Combo5")->currentText(), "Static IP");
    EXPECT_EQ(box("txtFactoryUsername")->text(), "admin");
    EXPECT_EQ(box("txtFactoryPassword2")->text(), "admin");
    EXPECT_TRUE(control<QPushButton>("cmdQLVLANFactory")->isEnabled());
    // No box was shown, which is how a successful read looks here.
    EXPECT_TRUE(harness::boxes().shown().isEmpty());
    close();
    // Closing copies the boxes into the project record. The user field is stored padded, which is
    // why it is compared without padding.
    EXPECT_EQ(lan().FactoryIP.value(), "192.168.001.100");
    EXPECT_EQ(lan().FactoryUser.withoutPadding(), "admin");
}

namespace {

// What the factory tab's boxes show, in one text.
QString factoryBoxes(LanWindowFixture &window) {
    // Joins all eight texts with '|', so one comparison covers every box and a mismatch prints the
    // whole tab at once.
    return QStringList{window.list("Combo1")->currentText(),     window.list("Combo2")->currentText(),
                       window.list("Combo3")->currentText(),     window.list("Combo4")->currentText(),
                       window.list("Combo5")->currentText(),     window.box("txtFactoryUsername")->text(),
                       window.box("txtFactoryPassword")->text(), window.box("txtFactoryPassword2")->text()}
        .join(QLatin1Char('|'));
}

} // namespace

// A read that fails is reported, and the tab shows what the project holds, box for box as a read of the
// same values shows them; closing then keeps the project's values.
TEST_F(LanWindowFactory, failedReadIsReportedAndShowsTheProjectsValuesAsAReadOfThemWould) {
    startController();
    // With the flag set to true, the mode box shows DHCP, as the expected text below bears out.
    controller->simulator()->setState([] {
        qlvsim::ControllerState s;
        s.lanFactory = {true,   "010.001.002.003", "255.255.000.000", "010.001.002.254", "5001", "peter",
                        "my pw"};
        return s;
    }());
    open();
    ASSERT_TRUE(harness::boxes().shown().isEmpty());
    // The password appears twice, once in the password box and once in the repeat box.
    const QString afterRead = factoryBoxes(*this);
    EXPECT_EQ(afterRead, "010.001.002.003|255.255.000.000|010.001.002.254|5001|DHCP|peter|my pw|my pw");
    close();
    // The record as the closing after the good read stored it; it becomes the source for the
    // second opening.
    const project::LanProjectSettingsRecord read = lan();

    // Resetting to defaults and then restoring only the LAN record leaves that record as the one
    // place the second opening can take its values from.
    project::SetDefaultData();
    lan() = read;
    // An "ER" reply to the read request makes the read fail.
    controller->simulator()->setScriptedReply("PA??", {{0, "ER\r\n"}});
    open();
    ASSERT_EQ(harness::boxes().shown().size(), 1);
    EXPECT_EQ(harness::boxes().shown().first().text,
              "Es konnten keine LAN-Factory Einstellungen vom QLV gelesen werden !");
    EXPECT_EQ(harness::boxes().shown().first().title, "Tolvex");
    // The same joined text as after the real read shows that filling the boxes from the project
    // gives exactly what filling them from a read gives.
    EXPECT_EQ(factoryBoxes(*this), afterRead);
    EXPECT_TRUE(control<QPushButton>("cmdQLVLANFactory")->isEnabled()) << "the installer may still write";
    close();
    EXPECT_EQ(lan(), read);
}

// Each case fills all seven entries and presses the button. Exactly one box must appear, naming
// the first field that fails; the final valid case reaches the confirmation, which is answered No.
TEST_F(LanWindowFactory, entryChecksNameTheFieldAndSendNothing) {
    startController();
    open();
    const QString ip = "192.168.1.1", mask = "255.255.255.0", port = "6001", pw = "secret";
    // Suffix added to every listen-port message, whether the port is malformed or taken.
    const QString range = QStringLiteral("\r\nEingabebereich: 0000-9999");
    struct Case {
        QStringList entries; // ip, mask, gateway, port, user, password, repeated
        QString message;
        QString title;
    };
    // Port cases: an empty port and the five digits "00023" fail the format check. "23" is refused
    // as taken whether written with one, two or three leading zeros. "0022" passes, reaching the
    // confirmation.
    const Case cases[] = {
        {{"192.168.1", mask, ip, port, "u", pw, pw},
         "Eingegebene Factory IP-Adresse stimmen nicht !",
         "IPAddress"},
        {{"192.168.1.256", mask, ip, port, "u", pw, pw},
         "Eingegebene Factory IP-Adresse stimmen nicht !",
         "IPAddress"},
        {{ip, "", ip, port, "u", pw, pw}, "Eingegebene Factory Subnet mask stimmen nicht !", "Subnet Mask"},
        {{ip, mask, "1.2.3.4.5", port, "u", pw, pw},
         "Eingegebene Factory Gateway stimmen nicht !",
         "Gateway"},
        {{ip, mask, ip, "", "u", pw, pw},
         "Eingegebene Factory Listenport stimmen nicht !" + range,
         "LocalPort"},
        {{ip, mask, ip, "00023", "u", pw, pw},
         "Eingegebene Factory Listenport stimmen nicht !" + range,
         "LocalPort"},
        {{ip, mask, ip, "23", "u", pw, pw},
         "Eingegebene Factory Listenport ist im System vergeben !" + range,
         "LocalPort"},
        {{ip, mask, ip, "023", "u", pw, pw},
         "Eingegebene Factory Listenport ist im System vergeben !" + range,
         "LocalPort"},
        {{ip, mask, ip, "0023", "u", pw, pw},
         "Eingegebene Factory Listenport ist im System vergeben !" + range,
         "LocalPort"},
        {{ip, mask, ip, port, "", pw, pw}, "Kein Factory-Username eingegeben !", "Username"},
        {{ip, mask, ip, port, "u", "", pw}, "Kein Factory-Passwörter eingegeben !", "Password"},
        {{ip, mask, ip, port, "u", pw, "Secret"},
         "Eingegebene Factory-Passwörter stimmen nicht überein !",
         "Password"},
        {{"192.168.001.001", mask, ip, "0022", "u", pw, pw},
         "LAN Factory durchführen ?\r\n"
         "(Dieser Vorgang benötigt ca. 12-15 sekunden)",
         "Tolvex"},
    };
    // The boxes are cleared before each click, so shown() holds only this press's box.
    for (const Case &c : cases) {
        const QStringList &e = c.entries;
        setFactoryEntries(e[0], e[1], e[2], e[3], e[4], e[5], e[6]);
        harness::boxes().clear();
        // Answering No makes the valid case stop at its confirmation instead of writing.
        harness::boxes().answer(platform::vbNo);
        click("cmdQLVLANFactory");
        ASSERT_EQ(harness::boxes().shown().size(), 1) << qPrintable(c.message);
        EXPECT_EQ(harness::boxes().shown().first().text, c.message);
        EXPECT_EQ(harness::boxes().shown().first().title, c.title);
    }
    // Neither a failed check nor a declined confirmation sends any write line to the controller.
    EXPECT_TRUE(factoryWrites().isEmpty());
}

// With these entries the run stops after the gateway line, and no port line goes out. The first
// box is the confirmation and the second is the failure report.
TEST_F(LanWindowFactory, writeRefusedPartWayReportsAndDoesNotApply) {
    startController();
    open();
    setFactoryEntries("10.0.0.2", "255.0.0.0", "10.0.0.1", "80", "inst", "pw", "pw");
    const project::LanProjectSettingsRecord before = lan();
    harness::boxes().clear();
    harness::boxes().answer(platform::vbYes);
    click("cmdQLVLANFactory");
    const QByteArrayList writes = factoryWrites();
    EXPECT_EQ(writes, (QByteArrayList{"PAIP010.000.000.002", "PASM255.000.000.000", "PADG010.000.000.001"}));
    ASSERT_EQ(harness::boxes().shown().size(), 2);
    EXPECT_EQ(harness::boxes().shown().last().text, "Factory Werte konnten nicht gesetzt werden !");
    EXPECT_EQ(lan(), before) << "the record follows only a complete write (or the closing)";
    EXPECT_TRUE(control<QPushButton>("cmdQLVLANFactory")->isEnabled());
    // After the failure the button is usable again and the busy label is hidden, so the tab is not
    // left looking busy.
    EXPECT_FALSE(control<QLabel>("lblFactoryBusy")->isVisible());
}

// The controller's restart alone takes 14 s before it answers.
TEST_F(LanWindowFactory, completeWriteAppliesStoresAndSummarisesWithoutThePassword) {
    // The standard values fill the tab, and the user name is then changed, so the expected lines
    // show both sources.
    startController();
    open();
    click("cmdStdValue");
    box("txtFactoryUsername")->setText(QStringLiteral("installer1"));
    harness::boxes().clear();
    harness::boxes().answer(platform::vbYes);
    click("cmdQLVLANFactory");
    EXPECT_EQ(factoryWrites(),
              (QByteArrayList{"PAIP192.168.112.185", "PASM255.255.255.000", "PADG192.168.001.001", "PALP6001",
                              "PAMS", "PAAUinstaller1", "PAAPqorvu", "PAFA"}));
    ASSERT_EQ(harness::boxes().shown().size(), 2);
    const auto &summary = harness::boxes().shown().last();
    EXPECT_EQ(summary.text, "Factory Values:\r\nUsername: installer1\r\nPassword: ********\r\n"
                            "IP-Mode: Static IP 192.168.112.185\r\nSubnet mask: 255.255.255.0\r\n"
                            "Gateway: 192.168.1.1\r\nHost mode: Server\r\nListen port: 6001\r\n"
                            "Inactiv timeout sec: 0");
    EXPECT_EQ(platform::iconOf(summary.style), platform::vbInformation);
    EXPECT_EQ(lan().FactoryIP.value(), "192.168.112.185");
    EXPECT_EQ(lan().FactoryUser.value(), "installer1");
    EXPECT_EQ(lan().FactoryPort.value(), "6001");
    // A mode of 0 goes with the "Static IP" shown in the summary.
    EXPECT_EQ(lan().FactoryIPMode, 0);
    EXPECT_TRUE(control<QPushButton>("cmdQLVLANFactory")->isEnabled());
}

// The factory set is a run of several lines the controller keeps as they come: a close during it is taken
// when it has ended, after its own report, and the window then goes without a second request.
TEST_F(LanWindowFactory, closeDuringTheFactorySet_isTakenWhenItHasEnded) {
    // Same entries as the refused write above, so the controller stops the run after three lines
    // on its own; the close is requested in the middle of that run.
    startController();
    open();
    setFactoryEntries("10.0.0.2", "255.0.0.0", "10.0.0.1", "80", "inst", "pw", "pw");
    harness::boxes().clear();
    harness::boxes().answer(platform::vbYes);
    bool shownAtReport = false;
    // The callback sets the flag on each box it answers, so after the run it holds the window's
    // visibility at the last box, which is the failure report.
    harness::boxes().answerWith([&](const platform::ScriptedBoxes::Shown &) {
        shownAtReport = window().isVisible();
        return int(platform::vbOK);
    });
    QTimer user;
    // The timer acts as the user: it polls every 10 ms and closes the window once the first write
    // line has reached the controller. It can only fire during the click if the run processes
    // events.
    QObject::connect(&user, &QTimer::timeout, [&] {
        if (factoryWrites().isEmpty())
            return;
        user.stop();
        window().close();
    });
    user.start(10);

    click("cmdQLVLANFactory");

    // A stopped timer shows that the close was actually requested during the run.
    EXPECT_FALSE(user.isActive()) << "never closed";
    // The close does not cut the run short: the same three lines go out as without it.
    EXPECT_EQ(factoryWrites(),
              (QByteArrayList{"PAIP010.000.000.002", "PASM255.000.000.000", "PADG010.000.000.001"}));
    ASSERT_EQ(harness::boxes().shown().size(), 2);
    EXPECT_EQ(harness::boxes().shown().last().text, "Factory Werte konnten nicht gesetzt werden !");
    EXPECT_TRUE(shownAtReport) << "the window went before its run had ended";
    // The close requested during the run took effect afterwards, with no further call to close.
    EXPECT_FALSE(window().isVisible());
}
