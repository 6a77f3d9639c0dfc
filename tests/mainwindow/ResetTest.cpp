/*
 * Tests the connection page's factory reset and zone reset: when the user declines, when no port
 * is open, when the reset succeeds and the search runs again, and when the simulator refuses a
 * reset line. Each test queues the message-box answers in the order the boxes will appear, then
 * clicks, then checks the box texts, the lines sent to the simulated controller and the state of
 * the port. expectReconnectedWithoutReading holds the checks shared by the tests where the reset
 * takes effect.
 */
#include "TransferFixture.h"

#include "harness/Harness.h"

#include "link/modRS232.h"
#include "mainwindow/ConnectionPage.h"
#include "platform/Boxes.h"
#include "qlv/ReplyDamage.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The box texts here are compared character for character, including the \r\n breaks, so any
// change to the program's wording breaks these tests.
const QString FactoryQuestion = QStringLiteral("QLV Factory ?\r\nAlle QLV-Einstellungen werden auf "
                                               "Werkseinstellungen gesetzen !\r\n(Nicht Preset, UserCmd, LAN "
                                               "Einstellungen)");
const QString FactoryInfo =
    QStringLiteral("Factory wird durch geführt, dieses kann einige Sekunden (ca.30sek) in "
                   "anspruchen nehmen !\r\nDer QLV wird nach diesem Vorgang neu gestartet.");
const QString ResetQuestion =
    QStringLiteral("QLV Reset ?\r\nAlle Ausgänge Video auf Eingang 1,Alle Ausgänge Audio 0dB.");
const QString PortNotOpened = QStringLiteral("Schnittstelle konnte nicht geöffnet werden !");
const QString FoundReadQuestion = QStringLiteral(
    "QLV gefunden !\r\nSollen Daten vom QLV gelesen und\r\naktuelle Anwendungsdaten überschrieben werden ?");
const QString UserStopped = QStringLiteral("Datentransfer vom Benutzer abgebrochen !");

// The thirteen lines a zone reset sends first, in this order, whether or not the controller
// refuses one of them.
const QByteArrayList zoneResetLines = {"CB1101", "CB11DE", "CB11OF", "PV1180", "PL1140", "PN1100", "PT1115",
                                       "PM1115", "PB1115", "PG0100", "PG0200", "PG0300", "PG0400"};

} // namespace

class ResetTest : public TransferFixture {
protected:
    // After a reset the search finds the controller again; the user connects without reading.
    void expectReconnectedWithoutReading(const QByteArrayList &sent, qsizetype from) {
        // At least the flags line and one line after it are needed, since the search is looked for
        // past from.
        ASSERT_GT(sent.size(), from + 1);
        EXPECT_TRUE(sent[from].startsWith("PXM") && sent[from] != "PXM??")
            << "mode flags sent back: " << sent[from].toStdString();
        // A "V" line somewhere after the flags counts as the new search.
        EXPECT_TRUE(sent.mid(from + 1).contains("V")) << "searched again";
        EXPECT_NE(modRS232::ComHandle, -1);
        EXPECT_TRUE(control<QPushButton>(QStringLiteral("cmdPortClose"))->isEnabled());
        const QStringList texts = harness::boxes().texts();
        EXPECT_TRUE(texts.contains(FoundReadQuestion));
        // The user answered No to the read question, so the transfer ends with the stop notice as
        // the last box.
        EXPECT_EQ(texts.last(), UserStopped);
    }
};

// One reset the user declines: the button clicked and the exact text and title of its question.
struct DeclinedReset {
    const char *name;
    const char *button;
    QString question;
    QString title;
};

// Gives gtest the case name when it prints a parameter.
void PrintTo(const DeclinedReset &reset, std::ostream *out) {
    *out << reset.name;
}

class DeclinedResetTest : public ResetTest, public ::testing::WithParamInterface<DeclinedReset> {};

// Only one No answer is queued, so any second box would go beyond the scripted answers.
TEST_P(DeclinedResetTest, sendsNothingShowsNothingMoreAndStaysConnected) {
    startOnConnectionPage();
    connectWithoutReading();
    harness::boxes().answer(platform::vbNo);

    click(GetParam().button);

    ASSERT_EQ(harness::boxes().shown().size(), 1);
    const auto &question = harness::boxes().shown()[0];
    EXPECT_EQ(question.text, GetParam().question);
    EXPECT_EQ(question.title, GetParam().title);
    EXPECT_EQ(platform::buttonsOf(question.style), platform::vbYesNo);
    EXPECT_EQ(platform::iconOf(question.style), platform::vbQuestion);
    // Declining must send nothing at all, not even the mode flags.
    EXPECT_TRUE(newRequests().isEmpty());
    EXPECT_NE(modRS232::ComHandle, -1);
}

// Both questions use the same title; the name field supplies the test name suffix.
INSTANTIATE_TEST_SUITE_P(Reset, DeclinedResetTest,
                         ::testing::Values(DeclinedReset{"factory", "CmdFactory", FactoryQuestion,
                                                         QStringLiteral("Werkseinstellungen")},
                                           DeclinedReset{"zones", "cmdReset", ResetQuestion,
                                                         QStringLiteral("Werkseinstellungen")}),
                         [](const auto &info) { return std::string(info.param.name); });

// Nothing was reset without a port, so there is nothing to wait 30 seconds for or to search again.
TEST_F(ResetTest, factoryResetWithoutAPort_reportsThePortAndNeitherWaitsNorSearches) {
    startOnConnectionPage();
    // Yes to the question and OK to the info box; the port error comes third.
    harness::boxes().answer(platform::vbYes);
    harness::boxes().answer(platform::vbOK);

    window().connectionPage().CmdFactory_Click();

    const auto &boxes = harness::boxes().shown();
    // Three boxes in all: the question, the info box and the port error.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[1].text, FactoryInfo);
    EXPECT_EQ(boxes[1].title, QStringLiteral("Tolvex"));
    EXPECT_EQ(platform::iconOf(boxes[1].style), platform::vbInformation);
    EXPECT_EQ(boxes[2].text, PortNotOpened);
    EXPECT_EQ(platform::iconOf(boxes[2].style), platform::vbCritical);
    EXPECT_TRUE(newRequests().isEmpty());
    // No wait line and an unchanged version text show that the 30-second wait and the search never
    // started.
    EXPECT_FALSE(control<QLabel>(QStringLiteral("lblWait"))->isVisible());
    EXPECT_EQ(control<QLabel>(QStringLiteral("lblModulVersionView"))->text(), QStringLiteral("Version: ???"));
}

TEST_F(ResetTest, zoneResetWithoutAPort_reportsThePortAndSendsNothing) {
    startOnConnectionPage();
    harness::boxes().answer(platform::vbYes);

    window().connectionPage().cmdReset_Click();

    EXPECT_EQ(harness::boxes().texts(), (QStringList{ResetQuestion, PortNotOpened}));
    EXPECT_EQ(platform::iconOf(harness::boxes().shown()[1].style), platform::vbCritical);
    EXPECT_TRUE(newRequests().isEmpty());
}

TEST_F(ResetTest, zoneReset_sendsTheThirteenLinesThenClosesAndSearchesAgain) {
    startOnConnectionPage();
    connectWithoutReading();
    // Yes to the reset, No to the read question after the search finds the controller again, OK to
    // the stop notice.
    harness::boxes().answer(platform::vbYes);
    harness::boxes().answer(platform::vbNo);
    harness::boxes().answer(platform::vbOK);

    click("cmdReset");

    const QByteArrayList sent = newRequests();
    EXPECT_EQ(sent.mid(0, 13), zoneResetLines);
    // The reconnect checks begin after the 13 reset lines.
    expectReconnectedWithoutReading(sent, 13);
}

// The controller restarts after its factory reset; the protocol gives it 30 seconds before the search.
TEST_F(ResetTest, factoryReset_sendsItClosesWaitsWithTheWaitLineAndSearchesAgain) {
    startOnConnectionPage();
    connectWithoutReading();
    bool waitLineWhileClosed = false;
    // Returns false so it keeps being checked; the flag stays set once the wait line showed while
    // the port was closed.
    whenever([&] {
        waitLineWhileClosed =
            waitLineWhileClosed ||
            (modRS232::ComHandle == -1 && control<QLabel>(QStringLiteral("lblWait"))->isVisible());
        return false;
    });
    // Yes to the question, OK to the info box, No to the read question, OK to the stop notice.
    harness::boxes().answer(platform::vbYes);
    harness::boxes().answer(platform::vbOK);
    harness::boxes().answer(platform::vbNo);
    harness::boxes().answer(platform::vbOK);

    click("CmdFactory");

    const QByteArrayList sent = newRequests();
    ASSERT_FALSE(sent.isEmpty());
    EXPECT_EQ(sent[0], "PXF");
    // Only "PXF" comes before the reconnect, so the checks start at index 1.
    expectReconnectedWithoutReading(sent, 1);
    EXPECT_TRUE(waitLineWhileClosed);
    EXPECT_FALSE(control<QLabel>(QStringLiteral("lblWait"))->isVisible());
}

// A reset line the controller refuses is named; the other lines took effect, so the controller is searched
// and read again as after any reset.
TEST_F(ResetTest, zoneResetWithARefusedLine_namesItThenClosesAndSearchesAgain) {
    startOnConnectionPage();
    connectWithoutReading();
    // Only this one reset line gets a refusal; the other twelve are answered normally.
    controller().simulator()->setReplyDamage("PV1180", {qlvsim::ReplyDamage::refuse()});
    // Yes to the question, OK to the refusal box, No to the read question, OK to the stop notice.
    for (int answer : {platform::vbYes, platform::vbOK, platform::vbNo, platform::vbOK})
        harness::boxes().answer(answer);

    click("cmdReset");

    const QByteArrayList sent = newRequests();
    EXPECT_EQ(sent.mid(0, 13), zoneResetLines);
    const auto &shown = harness::boxes().shown();
    ASSERT_GE(shown.size(), 2);
    // The box names the refused line; the reset still counts as done, so the same reconnect checks
    // follow.
    EXPECT_EQ(shown[1].text, QStringLiteral("Der QLV hat nicht alle Reset-Befehle angenommen: PV1180"));
    EXPECT_EQ(platform::iconOf(shown[1].style), platform::vbCritical);
    expectReconnectedWithoutReading(sent, 13);
}

// A controller that refused its factory reset does not restart: nothing to drop, wait for or search.
TEST_F(ResetTest, factoryResetRefused_namesItAndStaysConnected) {
    startOnConnectionPage();
    connectWithoutReading();
    // Refusing "PXF" leaves the connection as it was.
    controller().simulator()->setReplyDamage("PXF", {qlvsim::ReplyDamage::refuse()});
    harness::boxes().answer(platform::vbYes);
    harness::boxes().answer(platform::vbOK);

    click("CmdFactory");

    EXPECT_EQ(
        harness::boxes().texts(),
        (QStringList{
            FactoryQuestion, FactoryInfo,
            QStringLiteral("Der QLV hat die Werkseinstellungen abgelehnt; er wird nicht neu gestartet.")}));
    // Only "PXF" is sent: no mode flags go back and no search follows.
    EXPECT_EQ(newRequests(), QByteArrayList{"PXF"});
    EXPECT_NE(modRS232::ComHandle, -1);
    EXPECT_TRUE(control<QPushButton>(QStringLiteral("cmdPortClose"))->isEnabled());
    EXPECT_FALSE(control<QLabel>(QStringLiteral("lblWait"))->isVisible());
}
