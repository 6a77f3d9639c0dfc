/*
 * Tests the bus IR window's per-row test buttons against a simulated controller reached through a
 * serial port on COM1. Each case opens the window for one bus, picks an output, clicks a row's
 * button and checks the request log and that the record is unchanged. SetUp first loads the record
 * defaults through the base fixture, then needs the controller running before it opens the port.
 * TearDown destroys the window before it closes the port.
 */
#include "IRBusWindowFixture.h"

#include "harness/Harness.h"
#include "harness/RunDamage.h"
#include "harness/SimulatedController.h"
#include "link/modRS232.h"

#include <QTest>

using modIRControl::KnxEibBus;
using modIRControl::MakersBus;

namespace {

// The window over a port open to the simulated controller on COM1.
class IRBusWindowConnected : public IRBusWindow {
protected:
    void SetUp() override {
        IRBusWindow::SetUp();
        ASSERT_TRUE(m_controller.isRunning());
        QString parity = QStringLiteral("None");
        // The port must open here, before any test opens the window, because the window's test
        // buttons are meant to be visible only over an open port.
        ASSERT_TRUE(modRS232::OpenPort(m_controller.portName(), QStringLiteral("9600"), parity));
    }
    void TearDown() override {
        // The window is destroyed first and the port closed after, the reverse of the order SetUp
        // sets them up in.
        IRBusWindow::TearDown();
        modRS232::ClosePort();
    }

    harness::SimulatedController m_controller;
};

} // namespace

TEST_F(IRBusWindowConnected, testButton_sendsTheRowsBusCommandIndexForEitherBus) {
    const struct {
        const char *name;
        int busType;
        int output;
        int row;
        QByteArray request;
    } cases[] = {
        {"KNX output 1 row 1", KnxEibBus, 1, 1, "PISK00"},
        {"KNX output 2 row 6", KnxEibBus, 2, 6, "PISK29"},
        {"maker's bus output 4 row 24", MakersBus, 4, 24, "PISK95"},
    };
    // The simulator's log is never cleared between cases, so the expected list grows by one
    // request per case and is compared whole each time.
    QByteArrayList expected;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.busType);
        showOutput(c.output);
        for (int row = 0; row < frmIREIB::RowCount; ++row)
            EXPECT_TRUE(sendButton(row)->isVisible()) << row;
        const auto before = project::ProjectData.IRCode;
        QTest::mouseClick(sendButton(c.row - 1), Qt::LeftButton);
        // The request is PISK plus the two-digit record index (output - 1) * 24 + row - 1, so
        // output 2 row 6 gives 1 * 24 + 5 = 29.
        expected << c.request;
        EXPECT_EQ(m_controller.requests(), expected);
        EXPECT_EQ(project::ProjectData.IRCode, before);
        close();
    }
}

// Only a refusal is a failed test send, and it is said; any other reply passes as the controller may
// confirm a test send otherwise.
TEST_F(IRBusWindowConnected, testButtonWithADamagedReply_reportsOnlyARefusal) {
    open(KnxEibBus);
    showOutput(2);
    for (const Damage damage : AllDamages) {
        SCOPED_TRACE(damageName(damage));
        harness::boxes().clear();
        // Only the reply to row 6's request of output 2 is damaged, and the box list is emptied
        // first so each damage is judged on its own messages.
        m_controller.simulator()->setReplyDamage("PISK29", damagesOf(damage, {"OK", "OK", 1}));
        QTest::mouseClick(sendButton(5), Qt::LeftButton);
        EXPECT_EQ(harness::boxes().texts(),
                  damage == Damage::Refused
                      ? QStringList{QStringLiteral("Der QLV hat den Sendetest für IR-Ausgang 2, 6. IR Befehl "
                                                   "abgelehnt !")}
                      : QStringList{});
    }
    // The request went out on every click of the loop, damaged reply or not.
    EXPECT_EQ(m_controller.requests().count("PISK29"), 5);
}
