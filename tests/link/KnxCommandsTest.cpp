/*
 * Tests reading and writing of the KNX settings through the controller link, against a simulated
 * controller. Each test first sets up the controller side with changeState, script or setFault,
 * then calls one modProg function and checks both ProjectData.KnxSettings and the exact request
 * lines sent. The information read ("PKI") may store a block only when every marker line and every
 * table row is present once and in order; otherwise the record keeps its defaults. The write
 * functions send fixed-width lines, refuse out-of-range arguments before sending, and keep a pause
 * between the two address lines in which no other exchange may use the line.
 */
#include "ControllerLinkTest.h"

#include "link/KnxCommands.h"
#include "link/modRS232.h"
#include "project/ProjectDefaults.h"
#include "project/ProjectRecord.h"

#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

using project::KnxSettingsRecord;
using project::ProjectData;

namespace {

// Returns a reference to the shared global record, so a check sees what the last call stored
// there.
auto &knx() {
    return ProjectData.KnxSettings;
}

// Resets the whole project to defaults and returns a copy of the KNX part: the baseline a failed
// read must leave as it is.
KnxSettingsRecord defaultKnx() {
    project::SetDefaultData();
    return knx();
}

// The information block of the worked example, line by line: physical address 1.1.5 (17, 5), group base
// 80, groups 0 to 7 and 31 active, five up/down rows and 40 changed-object rows (the last one "C7 : ").
QByteArrayList exampleLines() {
    // Addresses are decimal fields: "017.005" gives 17 and 5. Each EIBGA line holds eight flags
    // read left to right, so EIBGA0 turns on groups 0 to 7 and the final 1 of EIBGA3 is group 31.
    QByteArrayList lines{"EIBPhy=017.005",  "EIBGrp=080",      "EIBGA0=11111111", "EIBGA1=00000000",
                         "EIBGA2=00000000", "EIBGA3=00000001", "EIBDUS="};
    for (int k = 0; k < 5; ++k)
        lines << "0" + QByteArray::number(k) + " : 0" + QByteArray::number(k) + " 00 09 08";
    lines << "EIBFuV=";
    for (int slot = 0; slot < 40; ++slot)
        lines << QByteArray::number(0xA0 + slot, 16).toUpper() + " : " +
                     QByteArray::number(slot + 16, 16).toUpper() + " 01 02 03 04";
    return lines;
}

QByteArray joined(const QByteArrayList &lines) {
    // Every line, the last included, ends in CR LF, as a whole reply would.
    return lines.join("\r\n") + "\r\n";
}

// Fills a record with what the example block must give; active groups are stored as -1, inactive
// ones as 0.
void exampleValues(KnxSettingsRecord &k) {
    k.PhysAddrAreaLine = 17;
    k.PhysAddrMember = 5;
    k.GroupAddrMainMiddle = 80;
    for (int g = 0; g < project::FuncGroupCount; ++g)
        k.FuncGroupActive[g] = (g < 8 || g == 31) ? -1 : 0;
    for (quint8 g = 0; g < 5; ++g)
        k.DUSValue[g] = {g, 0, 9, 8};
    for (quint8 slot = 0; slot < 40; ++slot)
        k.ModifiedObject[slot] = {quint8(slot + 16), 1, 2, 3, 4};
}

} // namespace

class KnxInformation : public ControllerLinkTest {};

TEST_F(KnxInformation, controllersBusSide_isStoredWhole) {
    // Distinct values in every field, so a byte landing in the wrong group or slot changes the
    // comparison.
    changeState([](qlvsim::ControllerState &s) {
        s.knx.physAreaLine = 0x12;
        s.knx.physMember = 200;
        s.knx.groupMainMiddle = 9;
        for (int g = 0; g < qlvsim::functionGroupCount; ++g)
            s.knx.functionGroupActive[g] = g % 3 == 0;
        for (int k = 0; k < qlvsim::upDownGroupCount; ++k)
            s.knx.upDownValues[k] = {quint8(k), quint8(10 + k), quint8(0xA0 + k), 0xFF};
        for (int slot = 0; slot < qlvsim::changedObjectCount; ++slot)
            s.knx.changedObjects[slot] = {quint8(slot), quint8(slot + 1), quint8(slot + 2), quint8(slot + 3),
                                          0};
    });
    KnxSettingsRecord expected = defaultKnx();
    ASSERT_TRUE(modProg::GetKNXInfo());

    // Expected values come from the controller state after the read, converted the way the record
    // stores them: flags to -1 or 0, arrays copied byte for byte.
    const qlvsim::KnxState s = state().knx;
    expected.PhysAddrAreaLine = s.physAreaLine;
    expected.PhysAddrMember = s.physMember;
    expected.GroupAddrMainMiddle = s.groupMainMiddle;
    for (int g = 0; g < project::FuncGroupCount; ++g)
        expected.FuncGroupActive[g] = s.functionGroupActive[g] ? -1 : 0;
    for (int k = 0; k < project::UpDownGroupCount; ++k)
        std::copy(s.upDownValues[k].begin(), s.upDownValues[k].end(), expected.DUSValue[k].begin());
    for (int slot = 0; slot < project::ModifiedObjectSlots; ++slot)
        std::copy(s.changedObjects[slot].begin(), s.changedObjects[slot].end(),
                  expected.ModifiedObject[slot].begin());
    // Compares the whole record; the single-field checks after it show which part went wrong.
    EXPECT_TRUE(knx() == expected);
    EXPECT_EQ(knx().FuncGroupActive[3], -1);
    EXPECT_EQ(knx().DUSValue[4][2], 0xA4);
    EXPECT_EQ(knx().ModifiedObject[39][3], 42);
    // The whole block comes from one "PKI" request.
    EXPECT_EQ(requests(), QByteArrayList{"PKI"});
}

// One form of the "PKI" reply. An empty reply is not scripted, so the controller answers from its
// own state; expectedChange turns the default record into what must be stored, and fault is
// applied to the exchange.
struct InfoCase {
    const char *name;
    QByteArray reply;
    bool result;
    std::function<void(KnxSettingsRecord &)> expectedChange;
    qlvsim::Fault fault = qlvsim::Fault::None;
};

// Lets googletest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const InfoCase &c, std::ostream *os) {
    *os << c.name;
}

// These helpers take the list by value and return the changed copy, so each case starts from a
// fresh exampleLines().
QByteArrayList replaced(QByteArrayList lines, qsizetype at, const QByteArray &line) {
    lines[at] = line;
    return lines;
}

QByteArrayList inserted(QByteArrayList lines, qsizetype at, const QByteArray &line) {
    lines.insert(at, line);
    return lines;
}

QByteArrayList withoutLast(QByteArrayList lines) {
    lines.removeLast();
    return lines;
}

QByteArrayList withoutLine(QByteArrayList lines, qsizetype at) {
    lines.removeAt(at);
    return lines;
}

// The five up/down rows (lines 7 to 11) labelled from another first address.
QByteArrayList upDownRowsFrom(QByteArrayList lines, int first) {
    // Replaces the two-character label; with first 0x90 the rows read "90" to "94" instead of "00"
    // to "04".
    for (int k = 0; k < 5; ++k)
        lines[7 + k] = QByteArray::number(first + k, 16).toUpper() + lines[7 + k].mid(2);
    return lines;
}

// Leaves the default record as it is: what every failing case expects.
const std::function<void(KnxSettingsRecord &)> unchanged = [](KnxSettingsRecord &) {};

class KnxInformationReply : public ControllerLinkTest, public ::testing::WithParamInterface<InfoCase> {};

// Indexes refer to exampleLines(): 0 is EIBPhy, 2 to 5 the EIBGA lines, 6 EIBDUS, 7 to 11 the
// up/down rows, 12 EIBFuV and 13 onward the changed-object rows, so index 18 is row A5. The
// "noise" case shows that unknown lines and a lower-case marker are skipped, even inside a table;
// every case that repeats, drops, cuts or mislabels a marker or row must return false and store
// nothing.
INSTANTIATE_TEST_SUITE_P(Forms, KnxInformationReply,
                         ::testing::Values(InfoCase{"workedExample", joined(exampleLines()), true,
                                                    exampleValues},
                                           InfoCase{"withoutTheLastRowMarker",
                                                    joined(withoutLast(exampleLines())), false, unchanged},
                                           InfoCase{"groupLineTwice",
                                                    joined(inserted(exampleLines(), 2, "EIBGrp=081")), false,
                                                    unchanged},
                                           // Nine marker lines, but one twice in place of the last row's: the
                                           // changed-object table has no end.
                                           InfoCase{
                                               "markerTwiceInPlaceOfAnother",
                                               joined(inserted(withoutLast(exampleLines()), 2, "EIBGrp=081")),
                                               false, unchanged},
                                           InfoCase{"noiseAndALowerCaseMarkerArePassedOver",
                                                    joined(inserted(inserted(exampleLines(), 8, "eibgrp=099"),
                                                                    3, "noise")),
                                                    true, exampleValues},
                                           InfoCase{"sixthUpDownRow",
                                                    joined(inserted(exampleLines(), 12, "05 : 77 77 77 77")),
                                                    false, unchanged},
                                           // Row 00 lost and a row 05 in its place: each group would get its
                                           // neighbour's values.
                                           InfoCase{"upDownRowsOneToFive",
                                                    joined(inserted(withoutLine(exampleLines(), 7), 11,
                                                                    "05 : FF FF FF FF")),
                                                    false, unchanged},
                                           InfoCase{"upDownRowsNotFromZero",
                                                    joined(upDownRowsFrom(exampleLines(), 0x90)), false,
                                                    unchanged},
                                           InfoCase{"shortUpDownRow",
                                                    joined(replaced(exampleLines(), 7, "00 : 0a")), false,
                                                    unchanged},
                                           InfoCase{"valueThatIsNoHexPair",
                                                    joined(replaced(exampleLines(), 9, "02 : 02 0x 09 08")),
                                                    false, unchanged},
                                           // Forty rows, but one address twice and one missing: the row would
                                           // land in another object's place.
                                           InfoCase{
                                               "changedObjectRowAddressOutOfStep",
                                               joined(replaced(exampleLines(), 18, "A4 : 15 01 02 03 04")),
                                               false, unchanged},
                                           InfoCase{"changedObjectRowLeftOut",
                                                    joined(replaced(exampleLines(), 30, "xx")), false,
                                                    unchanged},
                                           InfoCase{"unreadableAddressFields",
                                                    joined(replaced(exampleLines(), 0, "EIBPhy=1x7.999")),
                                                    false, unchanged},
                                           InfoCase{"groupFlagsCut",
                                                    joined(replaced(exampleLines(), 3, "EIBGA1=0000")), false,
                                                    unchanged},
                                           InfoCase{"cutInsideTheLastRow",
                                                    joined(exampleLines()).chopped(6), false, unchanged},
                                           InfoCase{"refusal", "ER\r\n", false, unchanged},
                                           // Both bursts arrive while the program still waits its 2 s before
                                           // the first poll.
                                           InfoCase{"splitReplyWithinTheWait",
                                                    {},
                                                    true,
                                                    [](KnxSettingsRecord &k) {
                                                        // Without a scripted reply the controller answers
                                                        // from its own state; the case expects the stored
                                                        // block to differ from the defaults only in the
                                                        // physical address 17.5.
                                                        k.PhysAddrAreaLine = 17;
                                                        k.PhysAddrMember = 5;
                                                    },
                                                    qlvsim::Fault::Split}),
                         [](const auto &info) { return std::string(info.param.name); });

// Each case costs the 2 s the controller takes to gather the block.
TEST_P(KnxInformationReply, isStoredOnlyWhenWholeWithEachMarkerAndRowOnce) {
    const InfoCase &c = GetParam();
    KnxSettingsRecord expected = defaultKnx();
    // The expected record is the defaults with the case's change applied.
    c.expectedChange(expected);
    if (!c.reply.isEmpty())
        script("PKI", c.reply);
    // Applied for every case; most cases use Fault::None.
    setFault(c.fault);
    EXPECT_EQ(modProg::GetKNXInfo(), c.result);
    EXPECT_TRUE(knx() == expected);
    EXPECT_EQ(knx().PhysAddrAreaLine, expected.PhysAddrAreaLine);
    EXPECT_EQ(knx().FuncGroupActive[31], expected.FuncGroupActive[31]);
    EXPECT_EQ(knx().DUSValue[0][0], expected.DUSValue[0][0]);
    EXPECT_EQ(knx().ModifiedObject[39][0], expected.ModifiedObject[39][0]);
}

class KnxWrites : public ControllerLinkTest {};

// The cases run in order against one controller and the sent lines add up, so each row checks
// exactly what its call added. Numbers become fixed-width fields: addresses as three decimal
// digits ("080", "017005"), group and slot as two decimal digits, values as two hex digits (100
// becomes "64"). Groups 32 and up, up/down group 5 and slot 64 are refused before anything is
// sent; slot 40 goes out and the controller refuses it.
TEST_F(KnxWrites, eachWriteSendsItsLineOrNothingWhenOutOfRange) {
    const struct {
        const char *name;
        std::function<bool()> write;
        bool result;
        QByteArrayList sent;
    } cases[] = {
        {"address", [] { return modProg::SetKNXAddress(80, 17, 5); }, true, {"PKAG080", "PKAP017005"}},
        {"group on", [] { return modProg::SetKNXGroupActive(5, true); }, true, {"PKGA05"}},
        {"group off", [] { return modProg::SetKNXGroupActive(31, false); }, true, {"PKGD31"}},
        {"group 32", [] { return modProg::SetKNXGroupActive(32, true); }, false, {}},
        {"group 33", [] { return modProg::SetKNXGroupActive(33, true); }, false, {}},
        {"up/down values",
         [] { return modProg::SetKNXGroupValues(2, 1, 0, 10, 255); },
         true,
         {"PKSP0201000AFF"}},
        {"up/down group 5", [] { return modProg::SetKNXGroupValues(5, 1, 0, 9, 8); }, false, {}},
        {"changed object",
         [] { return modProg::SetKNXFuncValues(39, 100, 1, 2, 3, 4); },
         true,
         {"PKVP396401020304"}},
        {"changed-object slot 40 refused",
         [] { return modProg::SetKNXFuncValues(40, 1, 1, 1, 1, 1); },
         false,
         {"PKVP400101010101"}},
        {"changed-object slot 64", [] { return modProg::SetKNXFuncValues(64, 1, 1, 1, 1, 1); }, false, {}},
    };
    // Group 31 starts on, so the "group off" row has a visible effect, checked at the end.
    changeState([](qlvsim::ControllerState &s) { s.knx.functionGroupActive[31] = true; });
    QByteArrayList sent;
    for (const auto &c : cases) {
        EXPECT_EQ(c.write(), c.result) << c.name;
        sent += c.sent;
        // requests() holds all lines since the test began, hence the running list.
        EXPECT_EQ(requests(), sent) << c.name;
    }
    // The controller's state shows that each accepted write took effect.
    const qlvsim::KnxState s = state().knx;
    EXPECT_EQ(s.groupMainMiddle, 80);
    EXPECT_EQ(s.physAreaLine, 17);
    EXPECT_EQ(s.physMember, 5);
    EXPECT_TRUE(s.functionGroupActive[5]);
    EXPECT_FALSE(s.functionGroupActive[31]);
    EXPECT_EQ(s.upDownValues[2], (std::array<quint8, 4>{1, 0, 10, 255}));
    EXPECT_EQ(s.changedObjects[39], (std::array<quint8, 5>{100, 1, 2, 3, 4}));
}

// The group address needs no "OK" of its own, but a refusal of it fails the whole address at once.
TEST_F(KnxWrites, addressResult_isTheAnswerToThePhysicalAddressUnlessTheGroupAddressWasRefused) {
    // Replies per case: the echo, then "OK", "ER" or nothing. A group-address reply with only its
    // echo still lets the physical address go, while a refused group address stops the call before
    // the physical line.
    const struct {
        const char *name;
        QByteArray groupReply;
        QByteArray physicalReply;
        bool result;
        QByteArrayList sent;
    } cases[] = {
        {"group without OK", "PKAG080\r\n", "PKAP017005\r\nOK\r\n", true, {"PKAG080", "PKAP017005"}},
        {"physical refused", "PKAG080\r\nOK\r\n", "ER\r\n", false, {"PKAG080", "PKAP017005"}},
        {"physical neither OK nor ER",
         "PKAG080\r\nOK\r\n",
         "PKAP017005\r\n",
         false,
         {"PKAG080", "PKAP017005"}},
        {"group refused", "PKAG080\r\nER\r\n", "PKAP017005\r\nOK\r\n", false, {"PKAG080"}},
    };
    QByteArrayList sent;
    for (const auto &c : cases) {
        script("PKAG080", c.groupReply);
        script("PKAP017005", c.physicalReply);
        EXPECT_EQ(modProg::SetKNXAddress(80, 17, 5), c.result) << c.name;
        sent += c.sent;
        EXPECT_EQ(requests(), sent) << c.name;
    }
    // Four calls send 2 + 2 + 2 + 1 = 7 lines, so 6 gaps. Gaps 0, 2 and 4 lie between the group
    // and physical lines of the first three calls; gaps 1, 3 and 5 lie between calls.
    const std::vector<int> gaps = gapsBetweenRequests();
    ASSERT_EQ(gaps.size(), 6u);
    for (size_t i = 0; i < gaps.size(); i += 2)
        EXPECT_GE(gaps[i], 200) << "pause between group and physical address, call " << i / 2;
}

// A timer fires 150 ms into the call, inside the pause of at least 200 ms between the two address
// lines, and tries its own exchange. It can only run then if the pause processes events; it must
// get an empty result and add no "V" line.
TEST_F(KnxWrites, anotherExchangeDuringTheAddressPause_isRefusedWithoutTouchingTheLine) {
    QString nested = QStringLiteral("not run");
    QTimer::singleShot(150, [&] { nested = modRS232::SendReceive(QStringLiteral("V\r"), 100, 0); });
    EXPECT_TRUE(modProg::SetKNXAddress(80, 17, 5));
    EXPECT_EQ(nested, QString());
    EXPECT_EQ(requests(), (QByteArrayList{"PKAG080", "PKAP017005"}));
}
