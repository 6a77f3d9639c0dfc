// Every reader of the controller's replies against the damage a noisy line or a hiccup of the controller
// does to its own reply: a line left out, a byte changed, the rest arriving after the quiet that ends a
// reply. None of them may change the record.
#include "ControllerLinkTest.h"

#include "link/AudioCommands.h"
#include "link/KnxCommands.h"
#include "link/LanCommands.h"
#include "link/SystemCommands.h"
#include "link/UserCmdCommands.h"
#include "link/ZoneCommands.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using project::ProjectData;
using qlvsim::ReplyDamage;

namespace {

struct DamageCase {
    const char *name;
    QByteArray request;
    std::vector<ReplyDamage> damages;
    std::function<bool()> read;
};

void PrintTo(const DamageCase &c, std::ostream *out) {
    *out << c.name;
}

bool modeFlags() {
    auto &c = ProjectData.ControllerState;
    return modProg::GetModeFlags(c.VolumeScale, c.EchoFlag1, c.EchoFlag2, c.EchoFlag3, c.ModeFlag5);
}

bool frontLight() {
    return modProg::GetFrontLight(ProjectData.ControllerState.FrontLight);
}

// A half read gives its digits to the caller; a refused one gives none.
std::function<bool()> half(quint8 n) {
    return [n] {
        QString digits = QStringLiteral("old");
        const bool read = modProg::GetKNXUsercommand(n, digits);
        EXPECT_TRUE(read || digits.isEmpty());
        return read;
    };
}

bool systemInfo() {
    return modChannel::GetExpertInfo(nullptr);
}

// The rest of a split reply comes this long after its first part: well after the program's quiet gap and
// its first poll, so the program has given up on the reply when it comes.
constexpr int restAfterMs = 1000;

ReplyDamage splitAt(const char *line, qsizetype offset, int pauseMs = restAfterMs) {
    return ReplyDamage::splitAt(line, offset, pauseMs);
}

// What the record holds before a read: nothing the controller would send, so that any value a refused
// reply wrote shows.
void holdValuesTheControllerDoesNot() {
    for (auto &room : ProjectData.Rooms) {
        room.VideoChannel = room.AudioChannel = 9;
        room.VideoMute = room.AudioMute = room.VideoPriority = 5;
        room.Volume = room.Balance = room.Loudness = room.Treble = room.Middle = room.Bass = 99;
    }
    auto &controller = ProjectData.ControllerState;
    ProjectData.InputGain.fill(99);
    controller.MonitorChannel = 77;
    controller.FrontLight = controller.VolumeScale = controller.EchoFlag1 = controller.EchoFlag2 =
        controller.EchoFlag3 = controller.ModeFlag5 = 5;
    controller.OutputCardFound.fill(5);
    controller.BoardFound.fill(5);
    controller.InfoFD = QStringLiteral("old");
    auto &knx = ProjectData.KnxSettings;
    knx.PhysAddrAreaLine = knx.PhysAddrMember = knx.GroupAddrMainMiddle = 0xEE;
    knx.FuncGroupActive.fill(5);
    for (auto &row : knx.DUSValue)
        row.fill(0xEE);
    for (auto &row : knx.ModifiedObject)
        row.fill(0xEE);
    knx.UserCmdTimer.fill(99);
    knx.UserCmdNext.fill(99);
    auto &lan = ProjectData.LanProjectSettings;
    lan.FactoryIP = lan.FactoryMask = lan.FactoryGateway = QStringLiteral("old");
    lan.FactoryPort = QStringLiteral("old");
    lan.FactoryUser = lan.FactoryPassword = QStringLiteral("old");
    lan.FactoryIPMode = 7;
}

class DamagedReply : public ControllerLinkTest, public ::testing::WithParamInterface<DamageCase> {
protected:
    void SetUp() override {
        ControllerLinkTest::SetUp();
        changeState([](qlvsim::ControllerState &s) {
            for (int z = 0; z < qlvsim::zoneCount; ++z) {
                s.zones[z].videoInput = quint8(z % 5);
                s.zones[z].volume = quint8(40 + z);
            }
            s.inputGain = {1, 2, 3, 4};
            s.monitorSource = 12;
            s.knx.changedObjects[39] = {200, 4, 3, 2, 0x1F};
            s.userCommands[1].bytes = "0123456789ABCDEF";
            for (int n = 0; n < qlvsim::userCommandCount; ++n) {
                s.userCommands[n].timer = 4;
                s.userCommands[n].next = quint8(n + 1);
            }
        });
        holdValuesTheControllerDoesNot();
    }
};

INSTANTIATE_TEST_SUITE_P(
    Readers, DamagedReply,
    ::testing::Values(
        DamageCase{"channelLineLeftOut", "CB11??", {ReplyDamage::dropLine("CA05")}, modHelp2::GetAllChannel},
        DamageCase{"channelValueChanged",
                   "CB11??",
                   {ReplyDamage::changeByte("CV03", 5, 'x')},
                   modHelp2::GetAllChannel},
        DamageCase{"channelsSplit", "CB11??", {splitAt("CV07", 3)}, modHelp2::GetAllChannel},
        DamageCase{"muteWordChanged",
                   "CB11IM",
                   {ReplyDamage::changeByte("CA02", 4, 'X')},
                   modHelp2::GetAllChannelMute},
        DamageCase{"priorityLetterChanged",
                   "CB11IP",
                   {ReplyDamage::changeByte("CB04", 1, 'V')},
                   modHelp2::GetAllChannelPriority},
        DamageCase{"prioritiesSplit", "CB11IP", {splitAt("CB06", 2)}, modHelp2::GetAllChannelPriority},
        DamageCase{"monitorDigitChanged",
                   "CM??",
                   {ReplyDamage::changeByte("CM", 5, 'x')},
                   modChannel::GetMonitorChannel},
        DamageCase{"monitorSplit", "CM??", {splitAt("CM", 5)}, modChannel::GetMonitorChannel},
        // Zone 04's line turned into a second line for zone 03: still ten lines.
        DamageCase{
            "volumeZoneChanged", "PV11??", {ReplyDamage::changeByte("PV04", 3, '3')}, modProg::GetAllVolume},
        DamageCase{"volumeAboveItsBoundFromAChangedDigit",
                   "PV11??",
                   {ReplyDamage::changeByte("PV07", 4, '9')},
                   modProg::GetAllVolume},
        DamageCase{"thirdGainChanged",
                   "PG03??",
                   {ReplyDamage::changeByte("PG03", 4, 'x')},
                   modProg::GetAllInputGain},
        DamageCase{"thirdGainSplit", "PG03??", {splitAt("PG03", 5)}, modProg::GetAllInputGain},
        DamageCase{"systemInfoLineLeftOut", "PXI", {ReplyDamage::dropLine("AC")}, systemInfo},
        DamageCase{"boardDigitChanged", "PXI", {ReplyDamage::changeByte("IB", 4, '7')}, systemInfo},
        DamageCase{"systemInfoSplit", "PXI", {splitAt("IB", 6)}, systemInfo},
        DamageCase{"modeFlagChanged", "PXM??", {ReplyDamage::changeByte("PXM", 5, '2')}, modeFlags},
        DamageCase{"modeFlagsSplit", "PXM??", {splitAt("PXM", 4)}, modeFlags},
        DamageCase{"frontLightLineEndChanged", "PXL??", {ReplyDamage::changeByte("", 1, '1')}, frontLight},
        DamageCase{"frontLightSplit", "PXL??", {splitAt("", 1)}, frontLight},
        // The program sleeps 750 ms before it looks for this reply.
        DamageCase{"lanFactoryMaskChanged",
                   "PA??",
                   {ReplyDamage::changeByte("", 20, 'x')},
                   modChannel::GetLANFactorySettings},
        DamageCase{"lanFactorySplitInThePassword",
                   "PA??",
                   {splitAt("", 63, 3000)},
                   modChannel::GetLANFactorySettings},
        // The program sleeps 2 s before it looks for this reply.
        DamageCase{"knxValueChanged", "PKI", {ReplyDamage::changeByte("A3", 7, 'x')}, modProg::GetKNXInfo},
        DamageCase{"knxRowLeftOut", "PKI", {ReplyDamage::dropLine("A5")}, modProg::GetKNXInfo},
        DamageCase{"knxSplitInTheLastRow", "PKI", {splitAt("C7", 17, 4000)}, modProg::GetKNXInfo},
        DamageCase{"halfSplitInItsDigits", "PKUG01", {splitAt("PKUG01", 24)}, half(1)},
        DamageCase{"halfLengthChanged", "PKUG01", {ReplyDamage::changeByte("PKUG01", 8, 'D')}, half(1)},
        DamageCase{"halfDigitChanged", "PKUG01", {ReplyDamage::changeByte("PKUG01", 13, 'x')}, half(1)},
        DamageCase{"timerTableEntryChanged",
                   "PKTG",
                   {ReplyDamage::changeByte("PKTG", 10, 'A')},
                   modProg::GetKNXUserCmdTimer},
        DamageCase{"nextTableEntryChanged",
                   "PKNG",
                   {ReplyDamage::changeByte("PKNG", 24, 'Z')},
                   modProg::GetKNXUserCmdNext}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

TEST_P(DamagedReply, isRefusedAndChangesNothing) {
    const DamageCase &c = GetParam();
    sim().setReplyDamage(c.request, c.damages);
    const project::ProjectDataRecord before = ProjectData;

    EXPECT_FALSE(c.read());

    EXPECT_TRUE(ProjectData == before);
    EXPECT_TRUE(requests().contains(c.request));
    int bursts = 1;
    for (const ReplyDamage &damage : c.damages)
        bursts += damage.kind == ReplyDamage::Kind::SplitAt;
    waitForReplyBursts(c.request, bursts);
}
