// Every reader that takes its value from one line of the reply, against that line twice: the controller
// may have sent it twice, or a line may have been repeated on the way, and which of the two holds is
// unknown. Such a reply is refused whether the two lines are equal or not, and what the reader reads into
// keeps its value. The request's echo alone on its line in front of the value line is no second value line.
#include "ControllerLinkTest.h"

#include "commands/IRDeviceCommands.h"
#include "commands/IRSlotTransfer.h"
#include "link/AudioCommands.h"
#include "link/LanCommands.h"
#include "link/SystemCommands.h"
#include "link/UserCmdCommands.h"
#include "link/ZoneCommands.h"
#include "project/ProjectRecord.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <optional>

using project::Flag;
using project::FlagTrue;
using project::ProjectData;

namespace {

constexpr Flag untouched = 5; // neither truth value: shows a flag that the reader left alone

struct ValueLineReader {
    const char *name;
    QByteArray request; // without its CR
    // Two replies of one value line each, with different values: the line and its line end (and for the IR
    // version the "OK" behind it).
    QByteArray first;
    QByteArray second;
    QString firstValue; // what the reader takes from first
    // Puts an old value where the reader reads into, runs the reader and says what it gave: the value it
    // took, or "refused" when it failed and left the old value (outcome()).
    std::function<QString()> read;
};

void PrintTo(const ValueLineReader &r, std::ostream *out) {
    *out << r.name;
}

QString outcome(bool taken, bool oldValueKept, const QString &value) {
    if (taken)
        return value;
    return oldValueKept ? QStringLiteral("refused") : QStringLiteral("refused, but read ") + value;
}

QString flagText(const std::array<Flag, 5> &flags) {
    QString text;
    for (Flag flag : flags)
        text += flag == FlagTrue ? QLatin1Char('1') : flag == 0 ? QLatin1Char('0') : QLatin1Char('?');
    return text;
}

auto &knx() {
    return ProjectData.KnxSettings;
}

// A 40-entry table of the record as the characters the controller sends for it.
template <typename Table> QString tableText(const Table &table) {
    QString text;
    for (const auto entry : table)
        text += QChar(48 + int(entry));
    return text;
}

QString outputFlagsText() {
    QString text;
    for (int i = 0; i < project::UserCmdCount; ++i)
        text += QChar(48 + (knx().UserCmdOutRS232[i] ? 1 : 0) + (knx().UserCmdOutLAN[i] ? 2 : 0) +
                      (knx().UserCmdOutExt[i] ? 4 : 0));
    return text;
}

// A table reader: the record's table holds 9 (7 for the flags) in every entry before the read.
ValueLineReader tableReader(const char *name, const char *word, const char *first, const char *second,
                            const std::function<void()> &holdOld, const std::function<QString()> &table,
                            const std::function<bool()> &read) {
    const QByteArray entries = QByteArray(first).repeated(40 / qstrlen(first));
    const QByteArray others = QByteArray(second).repeated(40 / qstrlen(second));
    return {name, word, word + entries + "\r\n", word + others + "\r\n", QString::fromLatin1(entries), [=] {
                holdOld();
                const QString before = table();
                const bool taken = read();
                return outcome(taken, table() == before, table());
            }};
}

const QByteArray lanFields = "192.168.112.185 255.255.255.000 192.168.001.001 6001 S qorvu secret";

const ValueLineReader readers[] = {
    {"monitorSource", "CM??", "CM??03\r\n", "CM??07\r\n", "3",
     [] {
         auto &controller = ProjectData.ControllerState;
         controller.MonitorChannel = 77;
         const bool taken = modChannel::GetMonitorChannel();
         return outcome(taken, controller.MonitorChannel == 77, QString::number(controller.MonitorChannel));
     }},
    // The priority poll's reader stores nothing: 0 is its failure.
    {"videoInputOfOneZone", "CV04??", "CV0402\r\n", "CV0403\r\n", "2",
     [] {
         const quint8 input = modHelp2::GetVideoChannel(4);
         return outcome(input != 0, true, QString::number(input));
     }},
    // Input 2 of the four; the others answer as the controller does.
    {"inputGain", "PG02??", "PG0205\r\n", "PG0209\r\n", "5",
     [] {
         auto &gains = ProjectData.InputGain;
         gains.fill(99);
         const bool taken = modProg::GetAllInputGain();
         const bool kept = std::all_of(gains.begin(), gains.end(), [](quint8 gain) { return gain == 99; });
         return outcome(taken, kept, QString::number(gains[1]));
     }},
    {"frontLight", "PXL??", "1\r\n", "0\r\n", "-1",
     [] {
         Flag light = untouched;
         const bool taken = modProg::GetFrontLight(light);
         return outcome(taken, light == untouched, QString::number(light));
     }},
    {"modeFlags", "PXM??", "PXM10101\r\n", "PXM01110\r\n", "10101",
     [] {
         std::array<Flag, 5> flags;
         flags.fill(untouched);
         const bool taken = modProg::GetModeFlags(flags[0], flags[1], flags[2], flags[3], flags[4]);
         return outcome(taken, flagText(flags) == QLatin1String("?????"), flagText(flags));
     }},
    tableReader(
        "userCommandOutputs", "PKFG", "1234", "5670", [] { knx().UserCmdOutRS232.fill(FlagTrue); },
        outputFlagsText, modProg::GetKNXUserCmdFlags),
    tableReader(
        "userCommandTimers", "PKTG", "12345", "67890", [] { knx().UserCmdTimer.fill(9); },
        [] { return tableText(knx().UserCmdTimer); }, modProg::GetKNXUserCmdTimer),
    tableReader(
        "userCommandsNext", "PKNG", "0:X1", "8", [] { knx().UserCmdNext.fill(9); },
        [] { return tableText(knx().UserCmdNext); }, modProg::GetKNXUserCmdNext),
    tableReader(
        "userCommandsNextDelay", "PKDG", "98", "12", [] { knx().UserCmdNextDelay.fill(9); },
        [] { return tableText(knx().UserCmdNextDelay); }, modProg::GetKNXUserCmdNextDelayWait),
    // A half's digits go to its caller, who keeps the command's old text when none came.
    {"userCommandHalf", "PKUG05", "PKUG05 03 414243\r\n", "PKUG05 02 4445\r\n", "414243",
     [] {
         QString digits = QStringLiteral("old");
         const bool taken = modProg::GetKNXUsercommand(5, digits);
         return outcome(taken, digits.isEmpty(), digits);
     }},
    {"lanFactorySettings", "PA??", lanFields + "\r\n", "010" + lanFields.mid(3) + "\r\n", "192.168.112.185",
     [] {
         auto &lan = ProjectData.LanProjectSettings;
         lan.FactoryIP = QStringLiteral("old");
         const bool taken = modChannel::GetLANFactorySettings();
         return outcome(taken, lan.FactoryIP.value().trimmed() == QLatin1String("old"),
                        lan.FactoryIP.value());
     }},
    {"irVersion", "PIL0", "PIL0V1.00\r\nOK\r\n", "PIL0V2.00\r\nOK\r\n", "V1.00",
     [] {
         auto &controller = ProjectData.ControllerState;
         controller.BoardFound[15] = controller.BoardFound[16] = FlagTrue;
         controller.IRVersion = QStringLiteral("old");
         const std::optional<QString> version = modIRControl::GetIRVersion();
         return outcome(version.has_value(), controller.IRVersion.value() == QStringLiteral("old      "),
                        controller.IRVersion.value().trimmed());
     }},
    {"irSlotHeader", "PIGH42", "D2 2A 0C 5A 03 60 01\r\n", "D3 2A 0C 5A 03 60 01\r\n", "D2",
     [] {
         std::array<quint8, 6> fields{1, 2, 3, 4, 5, 6};
         const auto before = fields;
         const bool taken = modIRControl::ReadIRSlotHeader(42, fields[0], fields[1], fields[2], fields[3],
                                                           fields[4], fields[5]);
         return outcome(taken, fields == before, QString::number(fields[0], 16).toUpper());
     }},
};

class DoubledReply : public ControllerLinkTest, public ::testing::WithParamInterface<ValueLineReader> {};

} // namespace

TEST_P(DoubledReply, oneValueLineIsTaken_aSecondRefusesTheReply) {
    const ValueLineReader &r = GetParam();
    const QByteArray echo = r.request + "\r\n";
    const struct {
        const char *form;
        QByteArray reply;
        QString gives;
    } forms[] = {
        {"echo and value", echo + r.first, r.firstValue},
        {"value twice, different", r.first + r.second, QStringLiteral("refused")},
        {"value twice, equal", r.first + r.first, QStringLiteral("refused")},
        {"value alone", r.first, r.firstValue},
        {"echo and value behind the rest of an earlier reply", "OK\r\n" + echo + r.first, r.firstValue},
        {"echo and value twice", echo + r.first + r.first, QStringLiteral("refused")},
    };
    for (const auto &f : forms) {
        sim().setScriptedReply(r.request, {{0, f.reply}});
        EXPECT_EQ(r.read(), f.gives) << f.form;
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, DoubledReply, ::testing::ValuesIn(readers),
                         [](const auto &info) { return std::string(info.param.name); });
