// The late rest of a reply: the controller's reply to one request is cut by a pause, the program gives up on
// it, and its rest arrives behind the purge of the next exchange, in front of the next reply. Only the next
// reply from its own echo on may decide the next request: the rest's "OK" or "ER" answered the earlier
// request, and its lines belong to the earlier reply.
#include "ControllerLinkTest.h"

#include "link/AudioCommands.h"
#include "link/KnxCommands.h"
#include "link/SystemCommands.h"
#include "link/UserCmdCommands.h"
#include "link/ZoneCommands.h"
#include "project/ProjectRecord.h"
#include "qlv/Controller.h"

#include <gtest/gtest.h>

#include <functional>

using modDatatable::Answer;
using project::ProjectData;
using qlvsim::ReplyDamage;

namespace {

// Well after the program's quiet gap: the program has given up on the reply, and sent its next request,
// when the rest comes.
constexpr int restAfterMs = 1000;

constexpr quint8 untouched = 9; // no input has this number: shows a zone the reader left alone

struct LateRestCase {
    const char *name;
    // Sends the earlier request, whose reply comes in two parts.
    std::function<void(qlvsim::Simulator &)> earlier;
    // The controller's side of the next request: its state, or damage to its reply.
    std::function<void(qlvsim::Simulator &)> beforeNext;
    std::function<bool()> next;
    bool expected;
    // What the next request left in the record; empty: nothing to check.
    std::function<void(const qlvsim::ControllerState &)> check;
};

void PrintTo(const LateRestCase &c, std::ostream *out) {
    *out << c.name;
}

void changeSimState(qlvsim::Simulator &sim, const std::function<void(qlvsim::ControllerState &)> &change) {
    qlvsim::ControllerState state = sim.state();
    change(state);
    sim.setState(state);
}

ReplyDamage restLate(const char *line, qsizetype offset) {
    return ReplyDamage::splitAt(line, offset, restAfterMs);
}

// The earlier request: group 5 switched on, echoed at once and refused only after the pause.
void groupRefusedLate(qlvsim::Simulator &sim) {
    sim.setScriptedReply("PKGA05", {{0, "PKGA05\r\n"}, {restAfterMs, "ER\r\n"}});
    (void)modProg::SetKNXGroupActive(5, true);
}

void nothingMore(qlvsim::Simulator &) {}

void undamaged(qlvsim::Simulator &sim) {
    sim.clearReplyDamage();
}

// The earlier request is the reader's own, cut by a pause inside its reply.
std::function<void(qlvsim::Simulator &)> readCutShort(const QByteArray &request, const char *line,
                                                      qsizetype offset, std::function<bool()> read) {
    return [=](qlvsim::Simulator &sim) {
        sim.setReplyDamage(request, {restLate(line, offset)});
        (void)read();
    };
}

bool halfOne() {
    QString digits;
    return modProg::GetKNXUsercommand(1, digits) && digits == QLatin1String("30313233343536373839");
}

bool systemInfo() {
    return modChannel::GetExpertInfo(nullptr);
}

const LateRestCase lateRestCases[] = {
    // Verdicts.
    {"okOfTheRest_confirmsNoRequestWhoseOwnOkIsMissing",
     [](qlvsim::Simulator &sim) {
         sim.setReplyDamage("PKGA*", {restLate("OK", 0)});
         (void)modProg::SetKNXGroupActive(5, true);
     },
     nothingMore,
     [] { return modProg::SetKNXGroupActive(6, true); },
     false,
     {}},
    {"erOfTheRest_refusesNoConfirmedRequest", groupRefusedLate, nothingMore,
     [] { return modProg::SetKNXGroupActive(6, true); }, true,
     [](const qlvsim::ControllerState &s) { EXPECT_TRUE(s.knx.functionGroupActive[6]); }},
    {"erOfTheRest_refusesNoSetThatNeedsNoOk", groupRefusedLate, nothingMore,
     [] { return modProg::SetKNXAddress(80, 18, 5); }, true,
     [](const qlvsim::ControllerState &s) { EXPECT_EQ(s.knx.physAreaLine, 18); }},
    {"erOfTheRest_refusesNoLevelConfirmedByItsEcho",
     [](qlvsim::Simulator &sim) {
         sim.setScriptedReply("PV0150", {{0, "PV0150\r\n"}, {restAfterMs, "ER\r\n"}});
         (void)modProg::SetVolume(1, 50);
     },
     nothingMore,
     [] { return modProg::SetVolume(1, 40) == Answer::Confirmed; },
     true,
     {}},
    {"erOfTheRest_refusesNoMuteConfirmedByItsEcho",
     groupRefusedLate,
     nothingMore,
     [] { return modChannel::SetMute(1, true, true, false) == Answer::Confirmed; },
     true,
     {}},
    // A reply without the echo shows no border between the rest and itself: it is read whole, as the
    // controller's bare "OK" is, and an "ER" in it refuses.
    {"erOfTheRest_stillRefusesAReplyWithoutEcho",
     groupRefusedLate,
     nothingMore,
     [] { return modProg::SetFrontLight(true) == Answer::Refused; },
     true,
     {}},

    // Readers.
    {"zoneLineOfTheRest_fillsNoGapInTheNextReply",
     [](qlvsim::Simulator &sim) {
         changeSimState(sim, [](qlvsim::ControllerState &s) { s.zones[9].audioInput = 1; });
         sim.setReplyDamage("CB11??", {restLate("CA10", 0)});
         (void)modHelp2::GetAllChannel();
     },
     [](qlvsim::Simulator &sim) {
         changeSimState(sim, [](qlvsim::ControllerState &s) { s.zones[9].audioInput = 3; });
         sim.setReplyDamage("CB11??", {ReplyDamage::dropLine("CA10")});
     },
     modHelp2::GetAllChannel, false,
     [](const qlvsim::ControllerState &) { EXPECT_EQ(ProjectData.Rooms[9].AudioChannel, untouched); }},
    {"levelsBehindTheRest_areTakenWhole", readCutShort("PV11??", "PV07", 3, modProg::GetAllVolume), undamaged,
     modProg::GetAllVolume, true,
     [](const qlvsim::ControllerState &s) {
         for (int z = 0; z < project::ZoneCount; ++z)
             EXPECT_EQ(ProjectData.Rooms[size_t(z)].Volume, s.zones[size_t(z)].volume) << z;
     }},
    {"monitorSourceBehindTheRest_isTaken", readCutShort("CM??", "CM", 5, modChannel::GetMonitorChannel),
     undamaged, modChannel::GetMonitorChannel, true,
     [](const qlvsim::ControllerState &s) {
         EXPECT_EQ(ProjectData.ControllerState.MonitorChannel, s.monitorSource);
     }},
    {"userCommandHalfBehindTheRest_isTaken",
     readCutShort("PKUG01", "PKUG01", 24, halfOne),
     undamaged,
     halfOne,
     true,
     {}},
    {"userCommandTableBehindTheRest_isTaken", readCutShort("PKTG", "PKTG", 10, modProg::GetKNXUserCmdTimer),
     undamaged, modProg::GetKNXUserCmdTimer, true,
     [](const qlvsim::ControllerState &) { EXPECT_EQ(ProjectData.KnxSettings.UserCmdTimer[39], 4); }},
    // A controller that echoes "PXI": the board line of an earlier reply stands in front of its own.
    {"systemInfoBehindTheRest_isTaken", nothingMore,
     [](qlvsim::Simulator &sim) {
         sim.setScriptedReply(
             "PXI", {{0, "IB11111111111111111\r\nPXI\r\n" + qlvsim::Controller(sim.state()).answer("PXI")}});
     },
     systemInfo, true,
     [](const qlvsim::ControllerState &s) {
         for (int b = 0; b < project::BoardCount; ++b)
             EXPECT_EQ(ProjectData.ControllerState.BoardFound[b] != 0, s.system.boards[size_t(b)]) << b;
     }},
};

class LateRest : public ControllerLinkTest, public ::testing::WithParamInterface<LateRestCase> {
protected:
    void SetUp() override {
        ControllerLinkTest::SetUp();
        changeState([](qlvsim::ControllerState &s) {
            s.monitorSource = 12;
            s.knx.functionGroupActive.fill(false);
            s.system.boards.fill(false);
            s.system.boards[9] = true;
            for (int z = 0; z < qlvsim::zoneCount; ++z)
                s.zones[size_t(z)].volume = quint8(40 + z);
            s.userCommands[1].bytes = "0123456789";
            for (auto &command : s.userCommands)
                command.timer = 4;
        });
        for (auto &room : ProjectData.Rooms)
            room.VideoChannel = room.AudioChannel = untouched;
    }
};

} // namespace

TEST_P(LateRest, decidesNothingAboutTheNextRequest) {
    const LateRestCase &c = GetParam();
    c.earlier(sim());
    c.beforeNext(sim());

    EXPECT_EQ(c.next(), c.expected);

    if (c.check)
        c.check(sim().state());
}

INSTANTIATE_TEST_SUITE_P(Replies, LateRest, ::testing::ValuesIn(lateRestCases),
                         [](const auto &info) { return std::string(info.param.name); });
