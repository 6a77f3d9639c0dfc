/*
 * Drives the link commands against a simulated controller run in strict timing. In that mode a
 * reply read before its prescribed wait comes back cut, and a user-command half asked for too soon
 * is lost. Each test passes only if the command waits long enough: reading the LAN factory set and
 * the bus information whole, resetting the LAN module, and writing then reading twelve
 * user-command halves in a row.
 */
#include "LinkFixture.h"

#include "link/KnxCommands.h"
#include "link/LanCommands.h"
#include "link/UserCmdCommands.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

using project::ProjectData;

namespace {

// A controller that takes its time where the program is told to wait: a request answered before its
// prescribed wait has passed comes back cut, a user-command half asked for too soon is lost.
class StrictController : public LinkTest {
protected:
    // The option goes to the base fixture's constructor, so strict timing holds from the first
    // request of every test.
    StrictController() : LinkTest({.strictTiming = true}) {}
};

} // namespace

TEST_F(StrictController, lanFactorySet_isReadWholeAfterItsWait) {
    auto state = simState();
    state.lanFactory.user = QStringLiteral("peter");
    state.lanFactory.password = QStringLiteral("Verona");
    sim().setState(state);

    // ASSERT stops the test here, so the record checks below only run on a read that succeeded.
    ASSERT_TRUE(modChannel::GetLANFactorySettings());

    const auto &lan = ProjectData.LanProjectSettings;
    EXPECT_EQ(lan.FactoryIP.value(), state.lanFactory.ip);
    EXPECT_EQ(lan.FactoryUser.withoutPadding(), QStringLiteral("peter"));
    EXPECT_EQ(lan.FactoryPassword.withoutPadding(), QStringLiteral("Verona"));
}

TEST_F(StrictController, busInformation_isReadWholeAfterItsWait) {
    auto state = simState();
    state.knx.physMember = 42;
    state.knx.changedObjects[39] = {7, 1, 2, 3, 4};
    sim().setState(state);

    ASSERT_TRUE(modProg::GetKNXInfo());

    EXPECT_EQ(ProjectData.KnxSettings.PhysAddrMember, 42);
    EXPECT_EQ(ProjectData.KnxSettings.ModifiedObject[39][0], 7);
}

TEST_F(StrictController, applyingTheLanFactorySet_waitsForTheModulesRestart) {
    EXPECT_TRUE(modChannel::ResetLANModule());
}

TEST_F(StrictController, userCommandHalvesInARow_areEachAnswered) {
    constexpr int halves = 12;
    for (int half = 0; half < halves; ++half) {
        // Each half gets its own payload: half 0 gives 0x41 printed as "41" twice, "4141", and
        // half 11 gives "4C4C"; toUpper matches the upper-case digits the reader hands back.
        const QString digits = QStringLiteral("%1%1").arg(half + 0x41, 2, 16).toUpper();
        EXPECT_TRUE(modProg::SetKNXUsercommand(quint8(half), digits)) << half;
    }
    for (int half = 0; half < halves; ++half) {
        QString digits;
        EXPECT_TRUE(modProg::GetKNXUsercommand(quint8(half), digits)) << half;
        EXPECT_EQ(digits, QStringLiteral("%1%1").arg(half + 0x41, 2, 16).toUpper()) << half;
    }
    // Twelve writes and twelve reads make exactly 24 requests, one for each call.
    EXPECT_EQ(requests().size(), 2 * halves) << "none was lost, none asked again";
}
