#include "link/KnxCommands.h"

#include "link/HexText.h"
#include "link/Numbers.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace modProg {

namespace {

constexpr int infoWaitMs = 2000;
constexpr int addressPauseMs = 200;
constexpr qint16 usualTries = 100;
constexpr int functionGroups = 32;
constexpr int upDownGroups = 5;
constexpr quint8 lastChangedObjectSlot = 63;

enum Marker { Phy, Grp, GA0, GA1, GA2, GA3, DUS, FuV, C7, MarkerCount };

const std::array<QString, MarkerCount> &markerTexts() {
    static const std::array<QString, MarkerCount> texts{
        QStringLiteral("EIBPhy="), QStringLiteral("EIBGrp="), QStringLiteral("EIBGA0="),
        QStringLiteral("EIBGA1="), QStringLiteral("EIBGA2="), QStringLiteral("EIBGA3="),
        QStringLiteral("EIBDUS="), QStringLiteral("EIBFuV="), QStringLiteral("C7 : ")};
    return texts;
}

int markerOf(const QString &line) {
    for (int m = 0; m < MarkerCount; ++m)
        if (line.startsWith(markerTexts()[size_t(m)]))
            return m;
    return -1;
}

QString threeDigits(quint8 value) {
    return QStringLiteral("%1").arg(value, 3, 10, QLatin1Char('0'));
}

// Everything one "PKI" reply says, kept apart until the whole reply has proved sound.
struct KnxInfo {
    quint8 areaLine = 0;
    quint8 member = 0;
    quint8 group = 0;
    std::array<bool, functionGroups> active{};
    std::vector<std::vector<quint8>> upDownRows;
    std::vector<std::vector<quint8>> changedObjectRows;
};

// The hex values of the table rows among lines first to last: rows are the lines holding " : ", their
// values stand at columns 6, 9, 12, ... (a field beyond a short row reads as 0).
std::vector<std::vector<quint8>> tableRows(const QStringList &lines, qsizetype first, qsizetype last,
                                           int valuesPerRow) {
    std::vector<std::vector<quint8>> rows;
    for (qsizetype i = std::max<qsizetype>(first, 0); i <= last && i < lines.size(); ++i) {
        if (!lines[i].contains(QStringLiteral(" : ")))
            continue;
        std::vector<quint8> values;
        for (int v = 0; v < valuesPerRow; ++v)
            values.push_back(modHelp2::HexToByte(replytext::columns(lines[i], 6 + 3 * v, 2)));
        rows.push_back(std::move(values));
    }
    return rows;
}

std::optional<KnxInfo> parseKnxInfo(const QString &reply) {
    const QStringList lines = replytext::lines(reply);
    KnxInfo info;
    std::array<int, MarkerCount> seen{};
    std::array<qsizetype, MarkerCount> lineOf{};
    for (qsizetype n = 0; n < lines.size(); ++n) {
        const QString &line = lines[n];
        const int marker = markerOf(line);
        if (marker < 0)
            continue;
        ++seen[size_t(marker)];
        lineOf[size_t(marker)] = n;
        switch (marker) {
        case Phy:
            info.areaLine = modSendcode::ParseByteValue(replytext::columns(line, 8, 3));
            info.member = modSendcode::ParseByteValue(replytext::columns(line, 12, 3));
            break;
        case Grp:
            info.group = modSendcode::ParseByteValue(replytext::columns(line, 8, 3));
            break;
        case GA0:
        case GA1:
        case GA2:
        case GA3:
            for (int j = 0; j < 8; ++j)
                info.active[size_t(8 * (marker - GA0) + j)] =
                    replytext::column(line, 8 + j) == QLatin1Char('1');
            break;
        default:
            break;
        }
    }
    // Nine marker lines are only a sound reply when each marker is there once: a repeated one standing
    // in for a missing one would leave a table without its bounds.
    for (int count : seen)
        if (count != 1)
            return std::nullopt;
    info.upDownRows = tableRows(lines, lineOf[DUS] + 1, lineOf[FuV] - 1, 4);
    info.changedObjectRows = tableRows(lines, lineOf[FuV] + 1, lineOf[C7], 5);
    return info;
}

void storeKnxInfo(const KnxInfo &info) {
    auto &knx = project::ProjectData.KnxSettings;
    knx.PhysAddrAreaLine = info.areaLine;
    knx.PhysAddrMember = info.member;
    knx.GroupAddrMainMiddle = info.group;
    for (int g = 0; g < functionGroups; ++g)
        knx.FuncGroupActive[size_t(g)] = info.active[size_t(g)] ? project::FlagTrue : project::FlagFalse;
    for (size_t k = 0; k < info.upDownRows.size() && k < knx.DUSValue.size(); ++k)
        std::copy_n(info.upDownRows[k].begin(), knx.DUSValue[k].size(), knx.DUSValue[k].begin());
    for (size_t s = 0; s < info.changedObjectRows.size() && s < knx.ModifiedObject.size(); ++s)
        std::copy_n(info.changedObjectRows[s].begin(), knx.ModifiedObject[s].size(),
                    knx.ModifiedObject[s].begin());
}

bool sendChecked(const QString &request) {
    return modDatatable::SendCheck(replytext::request(request), modDatatable::CheckMode::OkEr);
}

} // namespace

bool GetKNXInfo() {
    const modRS232::LinkBusyGuard busy;
    return takeKnxInfoReply(
        modRS232::SendReceive(replytext::request(QStringLiteral("PKI")), usualTries, infoWaitMs));
}

bool takeKnxInfoReply(const QString &reply) {
    const auto info = parseKnxInfo(reply);
    if (!info)
        return false;
    storeKnxInfo(*info);
    return true;
}

bool SetKNXAddress(quint8 group, quint8 areaLine, quint8 member) {
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return false;
    // The controller takes the group address first; only the answer to the physical address counts.
    sendChecked(QStringLiteral("PKAG") + threeDigits(group));
    modRS232::LinkPause(addressPauseMs);
    return sendChecked(QStringLiteral("PKAP") + threeDigits(areaLine) + threeDigits(member));
}

bool SetKNXGroupActive(quint8 group, bool active) {
    const modRS232::LinkBusyGuard busy;
    // Groups 0 to 31 are all the controller has; a 32nd would switch none of them.
    if (group >= functionGroups)
        return false;
    return sendChecked((active ? QStringLiteral("PKGA") : QStringLiteral("PKGD")) +
                       modSendcode::Format2Digits(group));
}

bool SetKNXGroupValues(quint8 k, quint8 value0, quint8 value1, quint8 value2, quint8 value3) {
    const modRS232::LinkBusyGuard busy;
    if (k >= upDownGroups)
        return false;
    return sendChecked(QStringLiteral("PKSP") + modSendcode::Format2Digits(k) + modSendcode::Hex2(value0) +
                       modSendcode::Hex2(value1) + modSendcode::Hex2(value2) + modSendcode::Hex2(value3));
}

bool SetKNXFuncValues(quint8 slot, quint8 object, quint8 value1, quint8 value2, quint8 value3,
                      quint8 value4) {
    const modRS232::LinkBusyGuard busy;
    if (slot > lastChangedObjectSlot)
        return false;
    return sendChecked(QStringLiteral("PKVP") + modSendcode::Format2Digits(slot) + modSendcode::Hex2(object) +
                       modSendcode::Hex2(value1) + modSendcode::Hex2(value2) + modSendcode::Hex2(value3) +
                       modSendcode::Hex2(value4));
}

} // namespace modProg
