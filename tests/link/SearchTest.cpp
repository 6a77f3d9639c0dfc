/*
 * Tests ProbeController and SearchController. ProbeController sends one identification request on
 * a given port, baud rate and parity, and returns the identification or NotFound. SearchController
 * walks Choices lists of ports, baud rates and parities, probing until one answers. The probe
 * tests vary the simulator's identification and line settings. The search tests count the requests
 * sent and check which entry each list shows afterwards. They cover absent ports, vanished
 * devices, a Stop during a probe, and the link staying busy from the first probe to the last.
 */
#include "ChoiceLists.h"

#include "harness/Harness.h"
#include "harness/SimulatedController.h"
#include "link/Search.h"
#include "link/modRS232.h"
#include "platform/Settings.h"
#include "platform/RunStop.h"

#include <QTimer>

#include <gtest/gtest.h>

using harness::SimulatedController;
using modSendcode::NotFound;
using modSendcode::ProbeController;
using modSendcode::SearchController;

namespace {

// Changes only the simulator's line settings and keeps the rest of its state. A probe at any other
// baud rate or parity then gets no answer.
void setControllerLine(SimulatedController &controller, int baudRate, char parity) {
    qlvsim::ControllerState state = controller.simulator()->state();
    state.line = {baudRate, parity};
    controller.simulator()->setState(state);
}

// Replaces the identification text the simulator sends back to a probe, keeping the rest of its
// state.
void setIdentification(SimulatedController &controller, const QString &identification) {
    qlvsim::ControllerState state = controller.simulator()->state();
    state.system.identification = identification;
    controller.simulator()->setState(state);
}

// A port the list still shows although its device has gone.
void pointPortAtNothing(int comPort) {
    // Saves a Ports setting that points COMn at a scratch path with no device behind it, so the
    // port stays listed but the search passes it over.
    platform::SaveSetting(QStringLiteral("Ports"), QStringLiteral("COM%1").arg(comPort),
                          harness::scratchPath(QStringLiteral("no-such-device")));
}

qsizetype countRequests(const SimulatedController &controller) {
    return controller.requests().size();
}

TEST(ControllerProbe, identificationRepliesAreJudgedWithoutLineBreaksAndCase) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    const struct {
        const char *identification;
        QString expected;
    } cases[] = {
        {"QLV A/V 730", QStringLiteral("QLV A/V 730")},
        {"qlv a/v 730 rev B", QStringLiteral("qlv a/v 730 rev B")},
        {"QLV A/V 7\r\n30", QStringLiteral("QLV A/V 730")},
        {"Projector 4711", NotFound},
        {"QLV A/V 731", NotFound},
    };
    // Line breaks inside the reply are dropped and the match ignores case, yet the returned text
    // keeps the reply's own case. A different device, or one digit off, gives NotFound.
    for (const auto &c : cases) {
        setIdentification(controller, QString::fromLatin1(c.identification));
        EXPECT_EQ(ProbeController(controller.portName(), QStringLiteral("9600"), QStringLiteral("None"), 10),
                  c.expected)
            << c.identification;
    }
}

TEST(ControllerProbe, parityTextsFirstLetterSetsTheLineAndStaysUnchanged) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    // The controller listens at 19200 with even parity. The probe below passes "even" and finds
    // it, so only the first letter of the parity text decides the line. The caller's string is
    // left unchanged, and None at the same baud rate gets no answer.
    setControllerLine(controller, 19200, 'E');
    const QString parity = QStringLiteral("even");
    EXPECT_EQ(ProbeController(controller.portName(), QStringLiteral("19200"), parity, 10),
              QStringLiteral("QLV A/V 730"));
    EXPECT_EQ(parity, QStringLiteral("even"));
    EXPECT_EQ(ProbeController(controller.portName(), QStringLiteral("19200"), QStringLiteral("None"), 2),
              NotFound);
}

TEST(ControllerProbe, emptyPortOrBaudTextIsNotProbed) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    // A blank port name or an empty baud text returns NotFound before anything is sent, as the
    // zero request count shows.
    EXPECT_EQ(ProbeController(QStringLiteral("  "), QStringLiteral("9600"), QStringLiteral("N"), 10),
              NotFound);
    EXPECT_EQ(ProbeController(controller.portName(), QString(), QStringLiteral("N"), 10), NotFound);
    EXPECT_EQ(countRequests(controller), 0);
}

TEST(ControllerSearch, controllerOnShownPortAndBaud_firstProbeFindsItAndListsStay) {
    SimulatedController controller({.comPort = 2});
    ASSERT_TRUE(controller.isRunning());
    Choices ports({QStringLiteral("COM1:"), QStringLiteral("COM2:")}, 1);
    Choices baudList(bauds(), 0);
    Choices parityList(parities(), 0);

    // The shown port, baud rate and parity already answer, so one request suffices and every list
    // keeps its shown entry.
    EXPECT_EQ(SearchController(ports, baudList, parityList), QStringLiteral("QLV A/V 730"));
    EXPECT_EQ(countRequests(controller), 1);
    EXPECT_EQ(ports.shown(), 1);
    EXPECT_EQ(baudList.shown(), 0);
    EXPECT_EQ(parityList.shown(), 0);
}

TEST(ControllerSearch, controllerAtAnotherBaud_searchWalksBaudRatesAndShowsWhereItAnswered) {
    SimulatedController controller;
    ASSERT_TRUE(controller.isRunning());
    setControllerLine(controller, 38400, 'N');
    Choices ports({QStringLiteral("COM1:")}, 0);
    Choices baudList(bauds(), 0);
    Choices parityList(parities(), 0);

    // The search starts from the shown 9600 and steps through the baud list until 38400 answers,
    // leaving that entry shown.
    EXPECT_EQ(SearchController(ports, baudList, parityList), QStringLiteral("QLV A/V 730"));
    EXPECT_EQ(ports.text(), QStringLiteral("COM1:"));
    EXPECT_EQ(baudList.text(), QStringLiteral("38400"));
    // The shown 9600 once more in its place in the loop, then 19200, then the hit; nothing after it.
    EXPECT_EQ(countRequests(controller), 4);
}

TEST(ControllerSearch, controllerOnAnotherPort_absentAndVanishedPortsArePassedOver) {
    SimulatedController controller({.comPort = 3});
    ASSERT_TRUE(controller.isRunning());
    // COM1's device is gone and "----" is no port. Both are passed over, and COM3 answers with one
    // request at the shown baud rate, 9600.
    pointPortAtNothing(1);
    Choices ports(
        {QStringLiteral("COM1:"), QStringLiteral("----"), QStringLiteral("COM3:"), QStringLiteral("COM4:")},
        0);
    Choices baudList(bauds(), 2);
    Choices parityList(parities(), 0);

    EXPECT_EQ(SearchController(ports, baudList, parityList), QStringLiteral("QLV A/V 730"));
    EXPECT_EQ(ports.shown(), 2);
    EXPECT_EQ(baudList.text(), QStringLiteral("9600"));
    EXPECT_EQ(countRequests(controller), 1);
}

TEST(ControllerSearch, shownPortAbsent_loopStartsAtFirstPresentEntry) {
    SimulatedController controller({.comPort = 2});
    ASSERT_TRUE(controller.isRunning());
    Choices ports({QStringLiteral("----"), QStringLiteral("COM2:")}, 0);
    Choices baudList(bauds(), 3);
    Choices parityList(parities(), 4);

    // The walk starts at the first present port. The baud list goes back to its first entry, while
    // the parity list keeps its shown entry 4.
    EXPECT_EQ(SearchController(ports, baudList, parityList), QStringLiteral("QLV A/V 730"));
    EXPECT_EQ(countRequests(controller), 1);
    EXPECT_EQ(ports.shown(), 1);
    EXPECT_EQ(baudList.shown(), 0);
    EXPECT_EQ(parityList.shown(), 4);
}

TEST(ControllerSearch, noPresentPort_notFoundWithListsWhereTheWalkEnded) {
    const struct {
        QStringList ports;
        int expectedPortShown;
        int expectedBaudShown;
    } cases[] = {
        // Only absent ports: the port list ends on its last entry, the baud list is not touched.
        {{QStringLiteral("----"), QStringLiteral("----"), QStringLiteral("----")}, 2, 3},
        // No port at all: every list goes back to its first entry.
        {{}, -1, 0},
    };
    for (const auto &c : cases) {
        Choices ports(c.ports, c.ports.isEmpty() ? -1 : 0);
        Choices baudList(bauds(), 3);
        Choices parityList(parities(), 2);
        // With no port to probe, the search returns NotFound, and the lists end as each case
        // states.
        EXPECT_EQ(SearchController(ports, baudList, parityList), NotFound);
        EXPECT_EQ(ports.shown(), c.expectedPortShown);
        EXPECT_EQ(baudList.shown(), c.expectedBaudShown);
    }
}

TEST(ControllerSearch, stopDuringThirdProbe_thatProbeEndsAndAllListsShowTheirFirstEntries) {
    // The silent controller lets every probe run out without an answer.
    SimulatedController controller({.fault = qlvsim::Fault::Silent});
    ASSERT_TRUE(controller.isRunning());
    Choices ports({QStringLiteral("----"), QStringLiteral("COM1:")}, 1);
    Choices baudList(bauds(), 3);
    Choices parityList(parities(), 2);

    // The user presses Stop once the third probe's request is on the line.
    QTimer stopButton;
    // Stop is pressed once three requests are on the line. Exactly three probes go out, and every
    // list is set back to its first entry.
    QObject::connect(&stopButton, &QTimer::timeout, [&] {
        if (countRequests(controller) >= 3)
            runs::requestStop();
    });
    stopButton.start(5);

    EXPECT_EQ(SearchController(ports, baudList, parityList), NotFound);
    EXPECT_TRUE(runs::stopRequested());
    EXPECT_EQ(countRequests(controller), 3);
    EXPECT_EQ(ports.shown(), 0);
    EXPECT_EQ(baudList.shown(), 0);
    EXPECT_EQ(parityList.shown(), 0);
}

// A timer that would start an exchange (the priority poll) skips its tick while the link is busy; between
// two probes it must find the link as busy as during them.
TEST(ControllerSearch, linkStaysHeldFromTheFirstProbeToTheLast) {
    SimulatedController controller({.fault = qlvsim::Fault::Silent});
    ASSERT_TRUE(controller.isRunning());
    Choices ports({QStringLiteral("COM1:")}, 0);
    Choices baudList(bauds(), 0);
    Choices parityList(parities(), 0);
    int ticks = 0;
    int freeTicks = 0;
    QTimer poll;
    // Counts every tick and the ticks that find the link free. A free count of zero shows the link
    // was held between probes as well as during them.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        ++ticks;
        if (!modRS232::LinkBusy())
            ++freeTicks;
    });
    poll.start(0); // due at every pass of event processing

    EXPECT_EQ(SearchController(ports, baudList, parityList), NotFound);
    EXPECT_EQ(countRequests(controller), 6) << "the shown line, then every baud rate";
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(freeTicks, 0);
    // Once the search returns, the link is free again.
    EXPECT_FALSE(modRS232::LinkBusy());
}

} // namespace
