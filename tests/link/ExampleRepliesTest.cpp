// A sample of every reply form the readers meet, each fed through the pseudo-terminal to the reader that
// reads it, and sample lines of the LAN module's listing to the listing's reader. A reply in a form the
// controller sends is taken whole. A damaged or incomplete reply is refused whole and leaves the record as
// it was, even where a reader could take part of it: the record takes only complete, verified replies.
#include "ControllerLinkTest.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRDeviceRecord.h"
#include "commands/IRLearning.h"
#include "commands/IRLinkFixture.h"
#include "commands/IRModelNames.h"
#include "commands/IRNamesRead.h"
#include "commands/IRSlotTransfer.h"
#include "lan/LanModuleConfig.h"
#include "lan/ModuleSettings.h"
#include "link/AudioCommands.h"
#include "link/KnxCommands.h"
#include "link/LanCommands.h"
#include "link/Search.h"
#include "link/ServiceCommands.h"
#include "link/SystemCommands.h"
#include "link/UserCmdCommands.h"
#include "link/ZoneCommands.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using project::FlagFalse;
using project::FlagTrue;
using project::ProjectData;
using project::ProjectDataRecord;

namespace {

struct ExampleReply {
    const char *name;
    // Request (without its CR) and the controller's reply, in pairs.
    QByteArrayList replies;
    // Runs the reader and says in words what it gave.
    std::function<QString()> read;
    QString gave;
    // What the record holds afterwards, from what it held before.
    std::function<void(ProjectDataRecord &)> stores = {};
    // Sets up the record before the read, for readers that depend on it.
    std::function<void()> prepare = {};
    // The controller's own state, for replies it makes itself.
    std::function<void(qlvsim::ControllerState &)> controller = {};
};

void PrintTo(const ExampleReply &c, std::ostream *out) {
    *out << c.name;
}

QString yes(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString answerText(modDatatable::Answer answer) {
    switch (answer) {
    case modDatatable::Answer::Confirmed:
        return QStringLiteral("confirmed");
    case modDatatable::Answer::Refused:
        return QStringLiteral("refused");
    case modDatatable::Answer::Unclear:
        break;
    }
    return QStringLiteral("unclear");
}

// The lines, each ended by CR LF.
QByteArray crlf(const QByteArrayList &lines) {
    return lines.join("\r\n") + "\r\n";
}

QByteArrayList without(QByteArrayList lines, const QByteArray &line) {
    lines.removeOne(line);
    return lines;
}

QByteArrayList with(QByteArrayList lines, const QByteArray &line) {
    lines += line;
    return lines;
}

QByteArrayList replaced(QByteArrayList lines, const QByteArray &from, const QByteArray &to) {
    lines.replace(lines.indexOf(from), to);
    return lines;
}

// "CB11??" answered with its echo and a CV and a CA line per zone; zone 1 shows input 3.
QByteArrayList channelLines() {
    QByteArrayList lines{"CB11??"};
    for (int zone = 1; zone <= 10; ++zone) {
        const QByteArray z = QByteArray::number(zone).rightJustified(2, '0');
        lines << "CV" + z + (zone == 1 ? "03" : "02") << "CA" + z + "01";
    }
    return lines;
}

void storeChannels(ProjectDataRecord &r) {
    for (int zone = 1; zone <= 10; ++zone) {
        r.Rooms[size_t(zone - 1)].VideoChannel = zone == 1 ? 3 : 2;
        r.Rooms[size_t(zone - 1)].AudioChannel = 1;
    }
}

QByteArrayList muteLines() {
    QByteArrayList lines;
    for (int zone = 1; zone <= 10; ++zone) {
        const QByteArray z = QByteArray::number(zone).rightJustified(2, '0');
        lines << "CV" + z + "MU"
              << "CA" + z + "DE";
    }
    return lines;
}

// The level query answered with ten lines, letters, zone and value each.
QByteArrayList levelLines(const QByteArray &letters, int value) {
    QByteArrayList lines;
    for (int zone = 1; zone <= 10; ++zone)
        lines << letters + QByteArray::number(zone).rightJustified(2, '0') +
                     QByteArray::number(value).rightJustified(2, '0');
    return lines;
}

const QByteArrayList systemInfoLines{"FDV1.23X", "AC1100000000", "IB00000000010010011"};

// The LAN module's factory set in its one line, without the line end.
const QByteArray lanFactoryLine = "192.168.112.185 255.255.255.000 192.168.001.001 6001 S qorvu secret";

// The whole EIB/KNX block: its up/down rows 00 to 04 (row 00 holding 01 00 09 08), its 39 changed-object
// rows and the row "C7 : " that ends them.
QByteArrayList knxLines() {
    QByteArrayList lines{"EIBPhy=017.005",  "EIBGrp=080",      "EIBGA0=11111111", "EIBGA1=00000000",
                         "EIBGA2=00000000", "EIBGA3=00000001", "EIBDUS="};
    for (int k = 0; k < 5; ++k)
        lines << "0" + QByteArray::number(k) + " : 01 00 09 0" + QByteArray::number(8 - k);
    lines << "EIBFuV=";
    for (int slot = 0; slot < 40; ++slot)
        lines << QByteArray::number(0xA0 + slot, 16).toUpper() + " : " +
                     QByteArray::number(slot + 16, 16).toUpper() + " 01 02 03 04";
    return lines;
}

void storeKnx(ProjectDataRecord &r) {
    auto &k = r.KnxSettings;
    k.PhysAddrAreaLine = 17;
    k.PhysAddrMember = 5;
    k.GroupAddrMainMiddle = 80;
    for (int g = 0; g < project::FuncGroupCount; ++g)
        k.FuncGroupActive[size_t(g)] = g < 8 || g == 31 ? FlagTrue : FlagFalse;
    for (quint8 g = 0; g < 5; ++g)
        k.DUSValue[g] = {1, 0, 9, quint8(8 - g)};
    for (quint8 slot = 0; slot < 40; ++slot)
        k.ModifiedObject[slot] = {quint8(slot + 16), 1, 2, 3, 4};
}

// A 40-character table after its word.
QByteArray table(const QByteArray &word, const QByteArray &entries) {
    return word + entries + "\r\n";
}

QString half(quint8 number) {
    QString digits = QStringLiteral("old");
    const bool read = modProg::GetKNXUsercommand(number, digits);
    return yes(read) + QLatin1Char(' ') + digits;
}

// The probe opens a port of its own.
QString probe() {
    modRS232::ClosePort();
    const QString found = modSendcode::ProbeController(QStringLiteral("COM1:"), QStringLiteral("9600"),
                                                       QStringLiteral("None"), 10);
    QString parity = QStringLiteral("None");
    EXPECT_TRUE(modRS232::OpenPort(QStringLiteral("COM1:"), QStringLiteral("9600"), parity));
    return found;
}

// A slot holding a code whose first byte is a blank, with these bus IR command entries.
QByteArray slotRecord(quint8 knxCmd) {
    const auto record = modIRControl::BuildIRDeviceRecord(QByteArray::fromHex("2041424344"), 7,
                                                          QStringLiteral("TV on"), 0, 1, knxCmd, 0)
                            .value();
    return QByteArray(reinterpret_cast<const char *>(record.data()), qsizetype(record.size()));
}

QString slotRead() {
    QByteArray code;
    QString function = QStringLiteral("kept");
    quint8 reserved3 = 9, learnMode = 9, knxCmd = 9, busCmd = 9;
    const auto read = modIRControl::ReadIRSlot(7, code, function, reserved3, learnMode, knxCmd, busCmd);
    return QStringLiteral("%1 %2 %3 knx %4")
        .arg(read == modIRControl::IRSlotRead::Code ? QStringLiteral("code") : QStringLiteral("no code"))
        .arg(QString::fromLatin1(code.toHex(' ')), function)
        .arg(knxCmd);
}

// "PXA06" with its 32 setting lines and eight names, "PXA07" with the 88 names after them.
QByteArray firstNamePage() {
    QByteArrayList lines;
    for (int line = 0; line < 32; ++line)
        lines << dumpLine(line, QByteArray(16, '\x11'));
    for (int slot = 0; slot < 8; ++slot)
        lines << dumpLine(32 + slot, QByteArray("First ").append(char('0' + slot)).leftJustified(16));
    return crlf(with(lines, "OK"));
}

QByteArray secondNamePage() {
    QByteArrayList lines;
    for (int line = 0; line < 88; ++line)
        lines << dumpLine(line, line == 0 ? QByteArray(16, '\xFF')
                                          : QStringLiteral("Next %1").arg(line).toLatin1().leftJustified(16));
    return crlf(with(lines, "OK"));
}

// The record keeps each name's 16 bytes as read, those of unused memory too.
void storeNames(ProjectDataRecord &r) {
    for (int slot = 0; slot < 96; ++slot)
        if (slot == 8)
            modIRControl::TakeNameBytes(r.IRCode[size_t(slot)].Model, QByteArray(16, '\xFF'));
        else
            r.IRCode[size_t(slot)].Model =
                slot < 8 ? QStringLiteral("First %1").arg(slot) : QStringLiteral("Next %1").arg(slot - 8);
}

QString modelNames() {
    const modIRControl::ModelNamesRead read = modIRControl::ReadIRModelNames();
    return QStringLiteral("%1 unread").arg(read.unread.size());
}

// The code learned from the bytes a remote control's key gave the controller.
QString learned() {
    return QString::fromLatin1(modIRControl::LearnIRCode(1).toHex(' '));
}

void learnedBytes(qlvsim::ControllerState &s, const char *hex) {
    s.ir.learnedCode = QByteArray::fromHex(hex);
}

// The module's listing with one line replaced; what the listing's reader made of it.
QString listingWith(const QString &start, const QString &line,
                    const std::function<QString(const LanModuleConfigRecord &)> &field) {
    QStringList lines =
        QString::fromLatin1(
            lansim::listingText(lansim::factorySettings(QStringLiteral("admin"), QStringLiteral("secret"))))
            .split(QStringLiteral("\r\n"));
    for (QString &each : lines)
        if (each.startsWith(start))
            each = line;
    LanModuleConfigRecord config;
    const modVelk10::ListingResult result =
        modVelk10::ParseLanListing(lines.join(QStringLiteral("\r\n")), config);
    return yes(result.complete) + QLatin1Char(' ') + field(config);
}

QString trimmedOf(const auto &field) {
    return field.withoutPadding();
}

std::vector<ExampleReply> sampleReplies() {
    return {
        // The OK/ER test and the echo test of a set.
        ExampleReply{"okLine",
                     {"CB01ON", "OK\r\n"},
                     [] { return answerText(modChannel::SetVideoPriority(1, true)); },
                     "confirmed"},
        ExampleReply{"okInLowerCase",
                     {"CB01ON", "ok\r\n"},
                     [] { return answerText(modChannel::SetVideoPriority(1, true)); },
                     "confirmed"},
        ExampleReply{"okAndEr",
                     {"CB01ON", "OK\r\nER\r\n"},
                     [] { return answerText(modChannel::SetVideoPriority(1, true)); },
                     "refused"},
        ExampleReply{"echoWithItsCr",
                     {"CB01MU", "CB01MU\r\n"},
                     [] { return answerText(modChannel::SetMute(1, true, true, true)); },
                     "confirmed"},
        ExampleReply{"echoWithoutItsCr",
                     {"CB01MU", "CB01MU"},
                     [] { return answerText(modChannel::SetMute(1, true, true, true)); },
                     "unclear"},
        ExampleReply{"echoChanged",
                     {"CB01MU", "CB01DE\r\n"},
                     [] { return answerText(modChannel::SetMute(1, true, true, true)); },
                     "unclear"},
        // An echoed user name that holds "er" is no refusal: an echo is no answer.
        ExampleReply{"userNameWithErEchoed",
                     {"PAAUpeter", "PAAUpeter\r\nOK\r\n"},
                     [] {
                         return yes(modChannel::SetLANFactorySettings(
                             QStringLiteral("192.168.1.1"), QStringLiteral("255.255.255.0"),
                             QStringLiteral("192.168.1.1"), QStringLiteral("6001"), 0,
                             QStringLiteral("peter"), QStringLiteral("secret")));
                     },
                     "true"},

        // Zones.
        ExampleReply{"allChannelsWithTheEcho",
                     {"CB11??", crlf(channelLines())},
                     [] { return yes(modHelp2::GetAllChannel()); },
                     "true",
                     storeChannels},
        ExampleReply{"allChannelsInputAboveFour",
                     {"CB11??", crlf(replaced(channelLines(), "CA0301", "CA0309"))},
                     [] { return yes(modHelp2::GetAllChannel()); },
                     "false"},
        ExampleReply{"allChannelsNineteenLines",
                     {"CB11??", crlf(without(channelLines(), "CA0501"))},
                     [] { return yes(modHelp2::GetAllChannel()); },
                     "false"},
        ExampleReply{"allChannelsZoneTwice",
                     {"CB11??", crlf(with(channelLines(), "CA0501"))},
                     [] { return yes(modHelp2::GetAllChannel()); },
                     "false"},
        ExampleReply{"allMutesOtherValue",
                     {"CB11IM", crlf(replaced(muteLines(), "CA04DE", "CA04XX"))},
                     [] { return yes(modHelp2::GetAllChannelMute()); },
                     "false"},
        ExampleReply{"videoInputOff",
                     {"CV03??", "CV0300\r\n"},
                     [] { return QString::number(modHelp2::GetVideoChannel(3)); },
                     "0"},
        ExampleReply{"monitorSourceFurtherOn",
                     {"CM??", "XCM??05\r\n"},
                     [] { return yes(modChannel::GetMonitorChannel()); },
                     "false"},
        ExampleReply{"videoSwitchConfirmedByTheAudioLine",
                     {"CV0302", "CA0302\r\n"},
                     [] { return answerText(modChannel::SetChannel(3, 2, true, false)); },
                     "confirmed"},

        // The identification.
        ExampleReply{"identificationInLowerCase", {"V", "qlv a/v 730\r\n"}, probe, "qlv a/v 730"},
        ExampleReply{"identificationAcrossALineBreak", {"V", "QLV A/\r\nV 730\r\n"}, probe, "QLV A/V 730"},
        ExampleReply{"anotherDevice", {"V", "ACME 42\r\n"}, probe, "???"},

        // Levels, gains, presets.
        ExampleReply{"volumeTenLines",
                     {"PV11??", crlf(levelLines("PV", 40))},
                     [] { return yes(modProg::GetAllVolume()); },
                     "true",
                     [](ProjectDataRecord &r) {
                         for (auto &room : r.Rooms)
                             room.Volume = 40;
                     }},
        ExampleReply{"volumeEleventhLine",
                     {"PV11??", crlf(with(levelLines("PV", 40), "PV0140"))},
                     [] { return yes(modProg::GetAllVolume()); },
                     "false"},
        ExampleReply{"volumeZoneThreeTwice",
                     {"PV11??", crlf(replaced(levelLines("PV", 40), "PV0440", "PV0340"))},
                     [] { return yes(modProg::GetAllVolume()); },
                     "false"},
        ExampleReply{"volumeLinesPassedOver",
                     {"PV11??", crlf(levelLines("PV", 40) + QByteArrayList{"pv0140", "PV1140", "PV0040"})},
                     [] { return yes(modProg::GetAllVolume()); },
                     "true",
                     [](ProjectDataRecord &r) {
                         for (auto &room : r.Rooms)
                             room.Volume = 40;
                     }},
        ExampleReply{"balanceOfZoneSixAboveRange",
                     {"PL11??", crlf(replaced(levelLines("PL", 40), "PL0640", "PL0681"))},
                     [] { return yes(modProg::GetAllBalance()); },
                     "false"},
        ExampleReply{"gainOfInputTwoAboveRange",
                     {"PG01??", "PG0105\r\n", "PG02??", "PG0216\r\n"},
                     [] { return yes(modProg::GetAllInputGain()); },
                     "false"},
        ExampleReply{"levelConfirmedInLowerCase",
                     {"PV0340", "pv0340\r\n"},
                     [] { return yes(modProg::SetVolume(3, 40) == modDatatable::Answer::Confirmed); },
                     "true"},
        ExampleReply{
            "presetRefused", {"PP0312", "ER\r\n"}, [] { return yes(modProg::SavePreset(3, 1)); }, "false"},

        // System information, front light, mode flags.
        ExampleReply{"systemInformation",
                     {"PXI", crlf(systemInfoLines)},
                     [] { return yes(modChannel::GetExpertInfo(nullptr)); },
                     "true",
                     [](ProjectDataRecord &r) {
                         auto &c = r.ControllerState;
                         c.InfoFD = QStringLiteral("V1.23X");
                         c.OutputCardFound = {FlagTrue,  FlagTrue,  FlagFalse, FlagFalse, FlagFalse,
                                              FlagFalse, FlagFalse, FlagFalse, FlagFalse, FlagFalse};
                         c.BoardFound.fill(FlagFalse);
                         for (int board : {9, 12, 15, 16})
                             c.BoardFound[size_t(board)] = FlagTrue;
                     }},
        ExampleReply{"systemInformationBoardLineInLowerCase",
                     {"PXI", crlf(replaced(systemInfoLines, "IB00000000010010011", "ib00000000010010011"))},
                     [] { return yes(modChannel::GetExpertInfo(nullptr)); },
                     "false"},
        ExampleReply{"systemInformationFiveCardDigits",
                     {"PXI", crlf(replaced(systemInfoLines, "AC1100000000", "AC11111"))},
                     [] { return yes(modChannel::GetExpertInfo(nullptr)); },
                     "false"},
        ExampleReply{"frontLightOn",
                     {"PXL??", "1\r\n"},
                     [] { return yes(modProg::GetFrontLight(ProjectData.ControllerState.FrontLight)); },
                     "true",
                     [](ProjectDataRecord &r) { r.ControllerState.FrontLight = FlagTrue; }},
        ExampleReply{"frontLightAnsweredOk",
                     {"PXL??", "OK\r\n"},
                     [] { return yes(modProg::GetFrontLight(ProjectData.ControllerState.FrontLight)); },
                     "false"},
        ExampleReply{"modeFlags",
                     {"PXM??", "PXM10101\r\n"},
                     [] {
                         auto &c = ProjectData.ControllerState;
                         return yes(modProg::GetModeFlags(c.VolumeScale, c.EchoFlag1, c.EchoFlag2,
                                                          c.EchoFlag3, c.ModeFlag5));
                     },
                     "true",
                     [](ProjectDataRecord &r) {
                         auto &c = r.ControllerState;
                         c.VolumeScale = c.EchoFlag2 = c.ModeFlag5 = FlagTrue;
                         c.EchoFlag1 = c.EchoFlag3 = FlagFalse;
                     }},

        // The LAN module's factory set.
        ExampleReply{"lanFactorySetEndingInCr",
                     {"PA??", lanFactoryLine + "\r"},
                     [] { return yes(modChannel::GetLANFactorySettings()); },
                     "true",
                     [](ProjectDataRecord &r) {
                         auto &lan = r.LanProjectSettings;
                         lan.FactoryIP = QStringLiteral("192.168.112.185");
                         lan.FactoryMask = QStringLiteral("255.255.255.000");
                         lan.FactoryGateway = QStringLiteral("192.168.001.001");
                         lan.FactoryPort = QStringLiteral("6001");
                         lan.FactoryIPMode = 0;
                         lan.FactoryUser = QStringLiteral("qorvu");
                         lan.FactoryPassword = QStringLiteral("secret");
                     }},
        ExampleReply{"lanFactorySetWithModeX",
                     {"PA??", QByteArray(lanFactoryLine).replace(" S ", " X ") + "\r"},
                     [] { return yes(modChannel::GetLANFactorySettings()); },
                     "false"},
        ExampleReply{"lanModuleReboot",
                     {"PAFA", "PAFA\r\nLAN module Reboot\r\n"},
                     [] { return yes(modChannel::ResetLANModule()); },
                     "true"},

        // User commands.
        ExampleReply{"halfFive", {"PKUG05", "PKUG05 03 41 42 43\r\n"}, [] { return half(5); }, "true 414243"},
        ExampleReply{"halfFiveEmpty", {"PKUG05", "PKUG05 \r\n"}, [] { return half(5); }, "true "},
        ExampleReply{
            "halfLengthZeroWithData", {"PKUG05", "PKUG05 00 41 42\r\n"}, [] { return half(5); }, "false "},
        ExampleReply{"nextTableWithX",
                     {"PKNG", table("PKNG", "X" + QByteArray(39, '0'))},
                     [] { return yes(modProg::GetKNXUserCmdNext()); },
                     "true",
                     [](ProjectDataRecord &r) {
                         r.KnxSettings.UserCmdNext.fill(0);
                         r.KnxSettings.UserCmdNext[0] = 40;
                     }},
        ExampleReply{"nextTableWithY",
                     {"PKNG", table("PKNG", "Y" + QByteArray(39, '0'))},
                     [] { return yes(modProg::GetKNXUserCmdNext()); },
                     "false"},
        ExampleReply{"flagsTableWithFive",
                     {"PKFG", table("PKFG", "5" + QByteArray(39, '0'))},
                     [] { return yes(modProg::GetKNXUserCmdFlags()); },
                     "true",
                     [](ProjectDataRecord &r) {
                         auto &k = r.KnxSettings;
                         k.UserCmdOutRS232.fill(FlagFalse);
                         k.UserCmdOutLAN.fill(FlagFalse);
                         k.UserCmdOutExt.fill(FlagFalse);
                         k.UserCmdOutRS232[0] = k.UserCmdOutExt[0] = FlagTrue;
                     }},
        ExampleReply{"timerTableThirtyNine",
                     {"PKTG", table("PKTG", QByteArray(39, '1'))},
                     [] { return yes(modProg::GetKNXUserCmdTimer()); },
                     "false"},
        ExampleReply{"halfWriteRefused",
                     {"PKUP45414243", "ER\r\n"},
                     [] { return yes(modProg::SetKNXUsercommand(45, QStringLiteral("41 42 43"))); },
                     "false"},

        // The EIB/KNX block.
        ExampleReply{"knxWorkedExample",
                     {"PKI", crlf(knxLines())},
                     [] { return yes(modProg::GetKNXInfo()); },
                     "true",
                     storeKnx},
        ExampleReply{"knxWithoutTheLastRow",
                     {"PKI", crlf(without(knxLines(), knxLines().last()))},
                     [] { return yes(modProg::GetKNXInfo()); },
                     "false"},
        ExampleReply{"knxGroupLineTwice",
                     {"PKI", crlf(with(knxLines(), "EIBGrp=081"))},
                     [] { return yes(modProg::GetKNXInfo()); },
                     "false"},
        ExampleReply{"knxSixthUpDownRow",
                     {"PKI", crlf(replaced(knxLines(), "EIBFuV=", "05 : 77 77 77 77\r\nEIBFuV="))},
                     [] { return yes(modProg::GetKNXInfo()); },
                     "false"},
        ExampleReply{"knxAddressConfirmedBySecondLine",
                     {"PKAG080", "PKAG080\r\n", "PKAP017005", "PKAP017005\r\nOK\r\n"},
                     [] { return yes(modProg::SetKNXAddress(80, 17, 5)); },
                     "true"},

        // The service dialog shows a reply's line ends as lines in its summary, unchanged in
        // a dump panel.
        ExampleReply{"summaryLineEnds",
                     {"V", "A\rB\r\nC\tD"},
                     [] {
                         return service::normaliseLineEnds(service::ask({"V", 0}));
                     },
                     "A\r\nB\r\nC\r\nD"},
        ExampleReply{"dumpPanelLineEnds",
                     {"PXE", "A\rB\r\nC\tD"},
                     [] { return service::ask(service::internalEeprom); },
                     "A\rB\r\nC\tD"},

        // A slot's dump.
        ExampleReply{"slotDumpKnxCommandAboveTable",
                     {"PIGD07", crlf(slotDumpLines(slotRecord(0x61), 7))},
                     slotRead,
                     "code 20 41 42 43 44 TV on knx 9"},
        ExampleReply{"slotDumpKnxCommandLastEntry",
                     {"PIGD07", crlf(slotDumpLines(slotRecord(0x60), 7))},
                     slotRead,
                     "code 20 41 42 43 44 TV on knx 96"},
        ExampleReply{"slotDumpWithoutFunctionLine",
                     {"PIGD07", crlf(without(slotDumpLines(slotRecord(0x60), 7),
                                             slotDumpLines(slotRecord(0x60), 7)[16]))},
                     slotRead,
                     "no code  kept knx 9"},

        // The IR version, model names, learned codes.
        ExampleReply{"irVersionOkInLowerCase",
                     {"PIL0", "PIL0V3.00.001\r\nok\r\n"},
                     [] { return modIRControl::GetIRVersion().value_or(QStringLiteral("not read")); },
                     "V3.00.001",
                     [](ProjectDataRecord &r) { r.ControllerState.IRVersion = QStringLiteral("V3.00.001"); },
                     [] {
                         ProjectData.ControllerState.BoardFound[15] =
                             ProjectData.ControllerState.BoardFound[16] = FlagTrue;
                     }},
        ExampleReply{"modelNamesFortyLinesThenTheRest",
                     {"PXA06", firstNamePage(), "PXA07", secondNamePage()},
                     modelNames,
                     "0 unread",
                     storeNames},
        ExampleReply{"learnedSixBytes",
                     {},
                     learned,
                     "06 04 06 00 ff ff",
                     {},
                     {},
                     [](qlvsim::ControllerState &s) { learnedBytes(s, "061200345678"); }},
        ExampleReply{"learnedTenBytesOfEight",
                     {},
                     learned,
                     "08 0d 06 00 ff ff 04 05",
                     {},
                     {},
                     [](qlvsim::ControllerState &s) { learnedBytes(s, "08110001020304050607"); }},
        ExampleReply{"learnedSevenBytesOfEight",
                     {},
                     learned,
                     "",
                     {},
                     {},
                     [](qlvsim::ControllerState &s) { learnedBytes(s, "08110001020304"); }},
        ExampleReply{"learnedByteTwoNotZero",
                     {},
                     learned,
                     "",
                     {},
                     {},
                     [](qlvsim::ControllerState &s) { learnedBytes(s, "061201345678"); }},

        // Lines of the LAN module's listing.
        ExampleReply{"listingAllowedIp",
                     {},
                     [] {
                         return listingWith("Allowed IP", "Allowed IP: 10.0.0.1",
                                            [](const auto &c) { return trimmedOf(c.AllowedIP); });
                     },
                     "true 10.0.0.1"},
        ExampleReply{"listingAllowedInLowerCase",
                     {},
                     [] {
                         return listingWith("Allowed IP", "allowed IP: 10.0.0.1",
                                            [](const auto &c) { return trimmedOf(c.AllowedIP); });
                     },
                     "false "},
        ExampleReply{"listingIpModeInCapitals",
                     {},
                     [] {
                         return listingWith("IP_mode", "IP_mode: STATIC",
                                            [](const auto &c) { return trimmedOf(c.IPMode); });
                     },
                     "true stati"},
        ExampleReply{"listingIpModePppoe",
                     {},
                     [] {
                         return listingWith("IP_mode", "IP_mode: PPPoE",
                                            [](const auto &c) { return trimmedOf(c.IPMode); });
                     },
                     "true pppoe"},
        ExampleReply{"listingIpModeUnknown",
                     {},
                     [] {
                         return listingWith("IP_mode", "IP_mode: auto",
                                            [](const auto &c) { return trimmedOf(c.IPMode); });
                     },
                     "false "},
        ExampleReply{"listingParityNone",
                     {},
                     [] {
                         return listingWith("Parity", "Parity: None",
                                            [](const auto &c) { return trimmedOf(c.Parity); });
                     },
                     "true n"},
        ExampleReply{"listingParityEven",
                     {},
                     [] {
                         return listingWith("Parity", "Parity: even",
                                            [](const auto &c) { return trimmedOf(c.Parity); });
                     },
                     "true e"},
        ExampleReply{"listingDtrLow",
                     {},
                     [] {
                         return listingWith("DTR_option", "DTR_option: Always LOW",
                                            [](const auto &c) { return trimmedOf(c.DTROption); });
                     },
                     "true l"},
        ExampleReply{"listingDtrShow",
                     {},
                     [] {
                         return listingWith("DTR_option", "DTR_option: Show TCP",
                                            [](const auto &c) { return trimmedOf(c.DTROption); });
                     },
                     "true s"},
        ExampleReply{"listingDtrHighAndLow",
                     {},
                     [] {
                         return listingWith("DTR_option", "DTR_option: high, low",
                                            [](const auto &c) { return trimmedOf(c.DTROption); });
                     },
                     "true h"},
        // The module was logged in to with a user name: a listing without one lost it.
        ExampleReply{"listingUserWithoutValue",
                     {},
                     [] {
                         return listingWith("Username",
                                            "Username:", [](const auto &c) { return trimmedOf(c.UserName); });
                     },
                     "false "},
        ExampleReply{"listingPortWithoutValue",
                     {},
                     [] {
                         return listingWith("Local_port", "Local_port:", [](const auto &c) {
                             return QString::number(c.LocalPort);
                         });
                     },
                     "false 0"},
        ExampleReply{"listingPortInLetters",
                     {},
                     [] {
                         return listingWith("Local_port", "Local_port: abc",
                                            [](const auto &c) { return QString::number(c.LocalPort); });
                     },
                     "false 0"},
        ExampleReply{"listingSerialOfTwentyFive",
                     {},
                     [] {
                         return listingWith("Serial_no", "Serial_no.: 1234567890123456789012345",
                                            [](const auto &c) { return trimmedOf(c.SerialNo); });
                     },
                     "false "},
        ExampleReply{"listingLinesEndingInCr",
                     {},
                     [] {
                         LanModuleConfigRecord config;
                         const QString listing =
                             QString::fromLatin1(lansim::listingText(lansim::factorySettings(
                                                     QStringLiteral("admin"), QStringLiteral("secret"))))
                                 .replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
                         return yes(modVelk10::ParseLanListing(listing, config).complete);
                     },
                     "false"},
        ExampleReply{"listingKeyTwice",
                     {},
                     [] {
                         return listingWith("Baudrate", "Baudrate: 9600\r\nBaudrate: 19200",
                                            [](const auto &c) { return trimmedOf(c.BaudRate); });
                     },
                     "false "}};
}

class ExampleReplies : public ControllerLinkTest, public ::testing::WithParamInterface<ExampleReply> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(Samples, ExampleReplies, ::testing::ValuesIn(sampleReplies()),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_P(ExampleReplies, areTakenWholeOrRefusedWhole) {
    const ExampleReply &c = GetParam();
    if (c.controller)
        changeState(c.controller);
    for (qsizetype i = 0; i + 1 < c.replies.size(); i += 2)
        sim().setScriptedReply(c.replies[i], {{0, c.replies[i + 1]}});
    if (c.prepare)
        c.prepare();
    ProjectDataRecord expected = ProjectData;
    if (c.stores)
        c.stores(expected);

    EXPECT_EQ(c.read(), c.gave);
    EXPECT_TRUE(ProjectData == expected) << "the record holds what the reply says, and nothing else";
}
