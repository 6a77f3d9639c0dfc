#include "link/KnxCommands.h"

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
constexpr int functionGroups = 32;
constexpr int upDownGroups = 5;
constexpr quint8 lastChangedObjectSlot = 63;
constexpr int firstUpDownRow = 0x00;
constexpr int lastChangedObjectRow = 0xC7;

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

// Everything one "PKI" reply says, kept apart until the whole reply has proved sound (whole or nothing).
struct KnxInfo {
    quint8 areaLine = 0;
    quint8 member = 0;
    quint8 group = 0;
    std::array<bool, functionGroups> active{};
    decltype(project::KnxSettingsRecord::DUSValue) upDown{};
    decltype(project::KnxSettingsRecord::ModifiedObject) changedObjects{};
};

struct TableRow {
    int address;
    std::vector<quint8> values;
};

// A table row "AA : v1 v2 ...": a hex row address, then valuesPerRow values of two hex digits, each after
// one blank, and nothing else.
std::optional<TableRow> tableRow(const QString &line, int valuesPerRow) {
    if (line.size() != 4 + 3 * valuesPerRow || line.mid(2, 2) != QLatin1String(" :"))
        return std::nullopt;
    const auto address = replytext::hexPair(QStringView(line).left(2));
    if (!address)
        return std::nullopt;
    TableRow row{*address, {}};
    for (int v = 0; v < valuesPerRow; ++v) {
        const auto value = replytext::hexPair(QStringView(line).mid(5 + 3 * v, 2));
        if (line.at(4 + 3 * v) != QLatin1Char(' ') || !value)
            return std::nullopt;
        row.values.push_back(*value);
    }
    return row;
}

// The rows among lines first to last (the lines holding " : "), when each is sound and their addresses
// count up by one from the first: the address, not the place in the reply, says which row a line is, so
// a reply that lost a row or holds one twice is refused.
std::optional<std::vector<TableRow>> tableRows(const QStringList &lines, qsizetype first, qsizetype last,
                                               int valuesPerRow) {
    std::vector<TableRow> rows;
    for (qsizetype i = first; i <= last; ++i) {
        if (!lines[i].contains(QStringLiteral(" : ")))
            continue;
        auto row = tableRow(lines[i], valuesPerRow);
        if (!row || (!rows.empty() && row->address != rows.back().address + 1))
            return std::nullopt;
        rows.push_back(std::move(*row));
    }
    return rows;
}

// A byte of three decimal digits at columns first to first + 2.
std::optional<quint8> threeDigitByte(const QString &line, int first) {
    const auto value = replytext::decimalDigits(QStringView(line).mid(first - 1, 3), 3);
    if (!value || *value > 255)
        return std::nullopt;
    return quint8(*value);
}

// The address and group-flag lines; false when one of them is not exactly as the controller writes it.
bool takeMarkerLine(int marker, const QString &line, KnxInfo &info) {
    switch (marker) {
    case Phy: {
        // "EIBPhy=aaa.mmm": column 11 separates the two bytes and is not read.
        const auto areaLine = threeDigitByte(line, 8);
        const auto member = threeDigitByte(line, 12);
        if (line.size() != 14 || !areaLine || !member)
            return false;
        info.areaLine = *areaLine;
        info.member = *member;
        return true;
    }
    case Grp: {
        const auto group = threeDigitByte(line, 8);
        if (line.size() != 10 || !group)
            return false;
        info.group = *group;
        return true;
    }
    case GA0:
    case GA1:
    case GA2:
    case GA3: {
        const QStringView flags = QStringView(line).mid(7);
        if (!replytext::isBinaryDigits(flags, 8))
            return false;
        for (int j = 0; j < 8; ++j)
            info.active[size_t(8 * (marker - GA0) + j)] = flags.at(j) == u'1';
        return true;
    }
    default:
        return true;
    }
}

std::optional<KnxInfo> parseKnxInfo(const QString &reply) {
    const auto lines = replytext::wholeLines(replytext::fromEcho(reply, QStringLiteral("PKI")));
    if (!lines)
        return std::nullopt;
    KnxInfo info;
    std::array<int, MarkerCount> seen{};
    std::array<qsizetype, MarkerCount> lineOf{};
    for (qsizetype n = 0; n < lines->size(); ++n) {
        const QString &line = lines->at(n);
        const int marker = markerOf(line);
        if (marker < 0)
            continue;
        ++seen[size_t(marker)];
        lineOf[size_t(marker)] = n;
        if (!takeMarkerLine(marker, line, info))
            return std::nullopt;
    }
    // Nine marker lines are only a sound reply when each marker is there once and the tables' bounds
    // stand in their order: a repeated one standing in for a missing one would leave a table without them.
    for (int count : seen)
        if (count != 1)
            return std::nullopt;
    if (lineOf[DUS] > lineOf[FuV] || lineOf[FuV] > lineOf[C7])
        return std::nullopt;

    const auto upDown = tableRows(*lines, lineOf[DUS] + 1, lineOf[FuV] - 1, project::UpDownValueCount);
    const auto changed = tableRows(*lines, lineOf[FuV] + 1, lineOf[C7], project::ModifiedObjectColumns);
    // A row's address says which group or slot it holds: the up/down rows are exactly 00 to 04, the
    // changed-object rows A0 to C7, C7 being the marker line that ends them.
    if (!upDown || upDown->size() != info.upDown.size() || upDown->front().address != firstUpDownRow ||
        !changed || changed->size() != info.changedObjects.size() ||
        changed->back().address != lastChangedObjectRow)
        return std::nullopt;
    for (size_t k = 0; k < info.upDown.size(); ++k)
        std::copy_n((*upDown)[k].values.begin(), info.upDown[k].size(), info.upDown[k].begin());
    for (size_t s = 0; s < info.changedObjects.size(); ++s)
        std::copy_n((*changed)[s].values.begin(), info.changedObjects[s].size(),
                    info.changedObjects[s].begin());
    return info;
}

void storeKnxInfo(const KnxInfo &info) {
    auto &knx = project::ProjectData.KnxSettings;
    knx.PhysAddrAreaLine = info.areaLine;
    knx.PhysAddrMember = info.member;
    knx.GroupAddrMainMiddle = info.group;
    for (int g = 0; g < functionGroups; ++g)
        knx.FuncGroupActive[size_t(g)] = info.active[size_t(g)] ? project::FlagTrue : project::FlagFalse;
    knx.DUSValue = info.upDown;
    knx.ModifiedObject = info.changedObjects;
}

bool sendChecked(const QString &request) {
    return modDatatable::SendCheck(replytext::request(request), modDatatable::CheckMode::OkEr);
}

} // namespace

bool GetKNXInfo() {
    const modRS232::LinkBusyGuard busy;
    return takeKnxInfoReply(
        modRS232::SendReceive(replytext::request(QStringLiteral("PKI")), modRS232::UsualTries, infoWaitMs));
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
    // The controller takes the group address first; its answer need not confirm it, but stop at the first
    // refusal: the physical address is not sent after one. Otherwise the physical address decides.
    if (modDatatable::SendForAnswer(replytext::request(QStringLiteral("PKAG") + threeDigits(group))) ==
        modDatatable::Answer::Refused)
        return false;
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
