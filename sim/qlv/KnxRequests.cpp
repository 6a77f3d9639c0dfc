/*
 * Builds the KNX information block and applies the set requests to KnxState. answerKnx dispatches
 * on the two-letter word after "PK". A value that parses fully changes state and is answered with
 * the echo and "OK". An unknown word or a bad value gets the refusal and leaves the state
 * untouched.
 */
#include "KnxRequests.h"

#include "Controller.h"
#include "RequestFields.h"
#include "RequestText.h"
#include "UserCommandRequests.h"

#include <optional>
#include <vector>

namespace qlvsim {

namespace {

// Row addresses of the two tables in the information block: up/down group k on row k, changed-object slot
// s on row A0 + s; the last changed-object row is "C7".
constexpr int upDownRowAddress = 0x00;
// Changed-object slots 0 to 39 land on rows A0 to C7.
constexpr int changedObjectRowAddress = 0xA0;

// For example 17 gives "017".
QByteArray threeDigits(int value) {
    return QByteArray::number(value).rightJustified(3, '0');
}

// For example row 0xA0 with five 255 values gives "A0 : FF FF FF FF FF".
QByteArray tableRow(int address, const quint8 *values, int count) {
    QByteArray row = QByteArray::number(address, 16).rightJustified(2, '0').toUpper() + " :";
    for (int i = 0; i < count; ++i)
        row += ' ' + QByteArray::number(values[i], 16).rightJustified(2, '0').toUpper();
    return row;
}

// The block lists the physical address, the group, then four flag lines of eight function groups
// each (group 8 × line + position), then the two tables, each after its header line.
QByteArray information(const KnxState &knx) {
    QByteArray reply =
        replyLines({"EIBPhy=" + threeDigits(knx.physAreaLine) + '.' + threeDigits(knx.physMember),
                    "EIBGrp=" + threeDigits(knx.groupMainMiddle)});
    for (int line = 0; line < 4; ++line) {
        QByteArray flags = "EIBGA" + QByteArray::number(line) + '=';
        for (int j = 0; j < 8; ++j)
            flags += knx.functionGroupActive[size_t(8 * line + j)] ? '1' : '0';
        reply += replyLines({flags});
    }
    reply += replyLines({"EIBDUS="});
    for (int k = 0; k < upDownGroupCount; ++k)
        reply += replyLines({tableRow(upDownRowAddress + k, knx.upDownValues[size_t(k)].data(), 4)});
    reply += replyLines({"EIBFuV="});
    for (int slot = 0; slot < changedObjectCount; ++slot)
        reply += replyLines(
            {tableRow(changedObjectRowAddress + slot, knx.changedObjects[size_t(slot)].data(), 5)});
    return reply;
}

// A two-digit number below `limit` followed by `count` hex bytes, and nothing else.
std::optional<std::pair<int, std::vector<quint8>>> indexAndBytes(const QByteArray &text, int limit,
                                                                 int count) {
    // The total length must match exactly, e.g. "02" followed by four hex bytes is up/down group
    // 2.
    const auto index = twoDigits(text.left(2));
    if (!index || *index >= limit || text.size() != 2 + 2 * count)
        return std::nullopt;
    std::vector<quint8> bytes;
    for (int i = 0; i < count; ++i) {
        const auto byte = hexByteField(text.mid(2 + 2 * i, 2));
        if (!byte)
            return std::nullopt;
        bytes.push_back(*byte);
    }
    return std::make_pair(*index, bytes);
}

bool setAddress(KnxState &knx, const QByteArray &word, const QByteArray &value) {
    if (word == "AG") {
        const auto group = decimalField(value, 3);
        if (!group || *group > 255)
            return false;
        knx.groupMainMiddle = quint8(*group);
        return true;
    }
    const auto areaLine = decimalField(value.left(3), 3);
    const auto member = decimalField(value.mid(3), 3);
    if (!areaLine || !member || *areaLine > 255 || *member > 255)
        return false;
    knx.physAreaLine = quint8(*areaLine);
    knx.physMember = quint8(*member);
    return true;
}

// Any word other than GA, GD or SP is taken as "VP", the only other word answerKnx passes here.
bool setValues(KnxState &knx, const QByteArray &word, const QByteArray &value) {
    if (word == "GA" || word == "GD") {
        const auto group = twoDigits(value);
        if (!group || *group >= functionGroupCount)
            return false;
        // "GA" turns the group on, "GD" off.
        knx.functionGroupActive[size_t(*group)] = word == "GA";
        return true;
    }
    if (word == "SP") {
        const auto row = indexAndBytes(value, upDownGroupCount, 4);
        if (!row)
            return false;
        std::copy(row->second.begin(), row->second.end(), knx.upDownValues[size_t(row->first)].begin());
        return true;
    }
    const auto row = indexAndBytes(value, changedObjectCount, 5);
    if (!row)
        return false;
    std::copy(row->second.begin(), row->second.end(), knx.changedObjects[size_t(row->first)].begin());
    return true;
}

} // namespace

QByteArray answerKnx(KnxState &knx, const QByteArray &afterPK) {
    if (afterPK == "I")
        return information(knx);
    const QByteArray &word = afterPK.left(2);
    const QByteArray &value = afterPK.mid(2);
    bool ok = false;
    if (word == "AG" || word == "AP")
        ok = setAddress(knx, word, value);
    else if (word == "GA" || word == "GD" || word == "SP" || word == "VP")
        ok = setValues(knx, word, value);
    // The echo repeats the whole request, value included.
    return ok ? replyLines({QByteArray("PK") + afterPK, "OK"}) : Controller::refusal();
}

} // namespace qlvsim
