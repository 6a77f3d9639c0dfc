/*
 * Drives the simulated controller's PA and PK requests through Controller::answer and checks both
 * the reply text and the ControllerState that follows. Each malformed request gets a fresh
 * controller, so a refusal can be compared with the untouched starting state. The set requests
 * share one controller, so later cases see what earlier ones wrote. The read requests start from a
 * hand-built state and compare exact reply lines.
 */
#include "qlv/Controller.h"

#include <QByteArrayList>

#include <gtest/gtest.h>

#include <functional>

using qlvsim::Controller;
using qlvsim::ControllerState;

namespace {

// Letters and digits stay as they are, and so do the listed punctuation characters; any other byte
// is shown as %XX, so control bytes in a failing request stay readable.
std::string printable(const QByteArray &bytes) {
    return bytes.toPercentEncoding(" :=.?").toStdString();
}

} // namespace

TEST(BusRequests, malformedRequestsAreRefusedAndChangeNothing) {
    // Adjacent string literals join into one request in C++; the long PKUP, PKTP and PKNP requests
    // are split only to show where their fields begin.
    const QByteArray requests[] = {
        "PA",
        "PA?",
        "PA???",
        "PAXX",
        "PAFAX",
        "PAIP192.168.1.1",
        "PAIP192.168.001.256",
        "PAIP192.168.001:001",
        "PAIP192.168.001.0010",
        "PALP600",
        "PALP60a1",
        "PALP60001",
        "PAMSX",
        "PAMD1",
        "PAAU",
        "PAAUelevenchars",
        "PAAUpe ter",
        "PAAP",
        "PAAPelevenchars",
        "PK",
        "PKX",
        "PKI?",
        "PKUG5",
        "PKUG80",
        "PKUGxx",
        "PKUG05X",
        "PKUX05",
        "PKUP05F",
        "PKUP05GG",
        "PKUP054a42",
        "PKUP8041",
        "PKUP"
        "05"
        "4142434445464748494A4B4C4D4E4F",
        "PKFG1",
        "PKTP"
        "012345678901234567890123456789012345678",
        "PKTP"
        "012345678:012345678901234567890123456789",
        "PKNPY000000000000000000000000000000000000000",
        "PKFP8000000000000000000000000000000000000000",
        "PKAG08",
        "PKAG256",
        "PKAGabc",
        "PKAP017",
        "PKAP0170050",
        "PKAP256005",
        "PKGA32",
        "PKGA5",
        "PKGDxx",
        "PKGX05",
        "PKSP0501000908",
        "PKSP00010009",
        "PKSP000100090G",
        "PKSP0001000908FF",
        "PKVP40FF01020304",
        "PKVP00FF010203",
        "PKVP0GFF01020304",
    };
    for (const QByteArray &request : requests) {
        // A new controller for each request keeps one refusal from hiding a change made by
        // another.
        Controller controller;
        const ControllerState before = controller.state();
        EXPECT_EQ(controller.answer(request), QByteArray("ER\r\n")) << printable(request);
        EXPECT_TRUE(controller.state() == before) << printable(request);
    }
}

TEST(BusRequests, setRequestsAreEchoedWithOkAndApplied) {
    // Each case pairs a request with a predicate on the state it must leave behind.
    const struct {
        QByteArray request;
        std::function<bool(const ControllerState &)> applied;
    } cases[] = {
        {"PAIP010.000.000.001",
         [](const ControllerState &s) { return s.lanFactory.ip == "010.000.000.001"; }},
        {"PASM255.000.000.000",
         [](const ControllerState &s) { return s.lanFactory.mask == "255.000.000.000"; }},
        {"PADG010.000.000.254",
         [](const ControllerState &s) { return s.lanFactory.gateway == "010.000.000.254"; }},
        {"PALP6001", [](const ControllerState &s) { return s.lanFactory.port == "6001"; }},
        {"PAMD", [](const ControllerState &s) { return s.lanFactory.dhcp; }},
        {"PAAUpeter", [](const ControllerState &s) { return s.lanFactory.user == "peter"; }},
        {"PAAPmy secret", [](const ControllerState &s) { return s.lanFactory.password == "my secret"; }},
        {"PKUP05414243", [](const ControllerState &s) { return s.userCommands[5].bytes == "ABC"; }},
        {"PKUP4544",
         [](const ControllerState &s) {
             // Number 45 writes the second half of user command 5, from offset 14, after the ABC
             // left by the previous case with NUL padding between. The next case, PKUP05 with no
             // bytes, then clears only the first half to 14 NULs and keeps the D.
             return s.userCommands[5].bytes == QByteArray("ABC").leftJustified(14, '\0') + "D";
         }},
        {"PKUP05",
         [](const ControllerState &s) { return s.userCommands[5].bytes == QByteArray(14, '\0') + "D"; }},
        {"PKFP7" + QByteArray(39, '0'),
         [](const ControllerState &s) { return s.userCommands[0].outputs == 7; }},
        {"PKTP" + QByteArray(39, '0') + "9",
         [](const ControllerState &s) { return s.userCommands[39].timer == 9; }},
        {"PKNPX" + QByteArray(39, '0'),
         [](const ControllerState &s) { return s.userCommands[0].next == 40; }},
        {"PKDP05" + QByteArray(38, '0'),
         [](const ControllerState &s) { return s.userCommands[1].nextDelay == 5; }},
        {"PKAG123", [](const ControllerState &s) { return s.knx.groupMainMiddle == 123; }},
        {"PKAP018006",
         [](const ControllerState &s) { return s.knx.physAreaLine == 18 && s.knx.physMember == 6; }},
        {"PKGD31", [](const ControllerState &s) { return !s.knx.functionGroupActive[31]; }},
        {"PKGA31", [](const ControllerState &s) { return s.knx.functionGroupActive[31]; }},
        {"PKSP04a0b0c0d0",
         [](const ControllerState &s) {
             // Lower-case hex is accepted here: 04 selects row 4 and the eight digits give its
             // four bytes.
             return s.knx.upDownValues[4] == std::array<quint8, 4>{0xA0, 0xB0, 0xC0, 0xD0};
         }},
        {"PKVP3964010203FF",
         [](const ControllerState &s) {
             // Entry 39 takes five bytes in order, with 64 hex read as 100 and FF as 255.
             return s.knx.changedObjects[39] == std::array<quint8, 5>{100, 1, 2, 3, 255};
         }},
    };
    // The controller is shared, so order matters: the PKUP cases build on each other, and PKGA31
    // turns group 31 back on after PKGD31 turned it off.
    Controller controller;
    for (const auto &c : cases) {
        // A set request is answered with its own echo, then OK.
        EXPECT_EQ(controller.answer(c.request), c.request + "\r\nOK\r\n") << printable(c.request);
        EXPECT_TRUE(c.applied(controller.state())) << printable(c.request);
    }
}

TEST(BusRequests, readRequestsAnswerInTheFormsTheProgramReads) {
    ControllerState state;
    state.lanFactory = {true,   "010.001.002.003", "255.255.000.000", "010.001.002.254",
                        "5000", "peter",           "my secret"};
    state.userCommands[5].bytes = "ABC";
    state.userCommands[6].bytes = QByteArray(14, 'x') + "yz";
    // Each next value is its index plus one, so the PKNG reply becomes a rising run that is easy
    // to check.
    for (int n = 0; n < qlvsim::userCommandCount; ++n)
        state.userCommands[n].next = quint8(n + 1);
    // 0x11 is printed in decimal as 017 in the EIBPhy line.
    state.knx.physAreaLine = 0x11;
    state.knx.physMember = 5;
    state.knx.groupMainMiddle = 8;
    state.knx.functionGroupActive.fill(false);
    // Flags are printed eight to a line, so group 1 is the second digit of EIBGA0 and group 31 is
    // the last digit of EIBGA3.
    state.knx.functionGroupActive[1] = state.knx.functionGroupActive[31] = true;
    Controller controller(state);

    EXPECT_EQ(controller.answer("PA??"),
              QByteArray("010.001.002.003 255.255.000.000 010.001.002.254 5000 D peter my secret\r\n"));
    EXPECT_EQ(controller.answer("PAFA"), QByteArray("PAFA\r\nLAN module Reboot\r\n"));
    // The reply gives the byte count first (03), then each byte as two hex digits.
    EXPECT_EQ(controller.answer("PKUG05"), QByteArray("PKUG05 03 41 42 43\r\n"));
    // Number 45 reads the second half of command 5, which holds nothing after the three bytes
    // written.
    EXPECT_EQ(controller.answer("PKUG45"), QByteArray("PKUG45 \r\n")) << "an empty half ends at column 8";
    EXPECT_EQ(controller.answer("PKUG06"),
              QByteArray("PKUG06 0E 78 78 78 78 78 78 78 78 78 78 78 78 78 78\r\n"));
    // Command 6 has 14 x bytes in its first half, and number 46 returns the remaining two.
    EXPECT_EQ(controller.answer("PKUG46"), QByteArray("PKUG46 02 79 7A\r\n"));
    // Each of the 40 next values is sent as one character, '0' plus the value, so 1 to 40 run from
    // 1 to X.
    EXPECT_EQ(controller.answer("PKNG"), QByteArray("PKNG123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWX\r\n"));

    const QList<QByteArray> lines = controller.answer("PKI").split('\n');
    // The counts are 2 address lines, 4 group lines, the EIBDUS header and 5 rows, the EIBFuV
    // header and 40 rows, and the empty piece after the final newline.
    ASSERT_EQ(lines.size(), 2 + 4 + 1 + 5 + 1 + 40 + 1);
    EXPECT_EQ(lines[0], "EIBPhy=017.005\r");
    EXPECT_EQ(lines[1], "EIBGrp=008\r");
    EXPECT_EQ(lines[2], "EIBGA0=01000000\r");
    EXPECT_EQ(lines[5], "EIBGA3=00000001\r");
    EXPECT_EQ(lines[6], "EIBDUS=\r");
    EXPECT_EQ(lines[7], "00 : 01 00 09 08\r");
    EXPECT_EQ(lines[12], "EIBFuV=\r");
    // Changed-object rows are labelled from A0, so the 40th row is C7 (A0 plus 39).
    EXPECT_EQ(lines[13], "A0 : FF FF FF FF FF\r");
    EXPECT_EQ(lines[52], "C7 : FF FF FF FF FF\r") << "the last changed-object row is the block's end marker";
    EXPECT_EQ(lines[53], "");
}
