/*
 * Reads and writes the controller's four KNX user-command tables and its user-command halves. Each
 * TableKind pairs a read word, a write word, the highest character allowed and a store function
 * into KnxSettings. A read sends the read word and stores the 40 entries only when the whole reply
 * proves sound. A write sends the write word and the 40 characters and needs "OK" without "ER".
 * Halves are asked as "PKUG" and the half number, and their hex digits are checked against the
 * reply's length field.
 */
#include "link/UserCmdCommands.h"

#include "link/HexText.h"
#include "link/Numbers.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace modProg {

namespace {

// Pause after a half read that was taken, and after every half write.
constexpr int halfPauseMs = 100;
constexpr int tableLength = 40;
// Upper bound of a half's length field, so a half holds at most 28 hex digits.
constexpr int halfBytesMax = 14;
// "PKUG" and the half number.
constexpr int halfWordLength = 6;

// An entry's value is its character minus '0'; lastChar bounds it, e.g. 'X' allows values up to
// 40.
struct TableKind {
    QString readWord;
    QString writeWord;
    char16_t lastChar;
    std::function<void(int entry, quint8 value)> store;
};

project::KnxSettingsRecord &knx() {
    return project::ProjectData.KnxSettings;
}

project::Flag flagOf(bool on) {
    return on ? project::FlagTrue : project::FlagFalse;
}

const TableKind &flagsTable() {
    // Bit 0 sets the RS232 output, bit 1 LAN and bit 2 Ext: '5' gives 5, so RS232 and Ext are on
    // and LAN is off. The bound '7' keeps every value within these three bits.
    static const TableKind kind{QStringLiteral("PKFG"), QStringLiteral("PKFP"), u'7', [](int i, quint8 v) {
                                    knx().UserCmdOutRS232[i] = flagOf(v & 1);
                                    knx().UserCmdOutLAN[i] = flagOf(v & 2);
                                    knx().UserCmdOutExt[i] = flagOf(v & 4);
                                }};
    return kind;
}

const TableKind &timerTable() {
    static const TableKind kind{QStringLiteral("PKTG"), QStringLiteral("PKTP"), u'9',
                                [](int i, quint8 v) { knx().UserCmdTimer[i] = v; }};
    return kind;
}

const TableKind &nextTable() {
    static const TableKind kind{QStringLiteral("PKNG"), QStringLiteral("PKNP"), u'X',
                                [](int i, quint8 v) { knx().UserCmdNext[i] = v; }};
    return kind;
}

const TableKind &nextDelayTable() {
    static const TableKind kind{QStringLiteral("PKDG"), QStringLiteral("PKDP"), u'9',
                                [](int i, quint8 v) { knx().UserCmdNextDelay[i] = v; }};
    return kind;
}

// NextDelay, and any value outside the enum, falls through to the next-delay table.
const TableKind &tableKind(UserCmdTable table) {
    switch (table) {
    case UserCmdTable::Flags:
        return flagsTable();
    case UserCmdTable::Timer:
        return timerTable();
    case UserCmdTable::Next:
        return nextTable();
    case UserCmdTable::NextDelay:
        break;
    }
    return nextDelayTable();
}

// Whole or nothing: the table goes into the record only when the reply is the table's word, its 40
// characters, each in the table's range, and the line end.
bool takeTableReply(const TableKind &kind, const QString &reply) {
    // The single value line without its CR LF; for the timer table it must be "PKTG" (any case)
    // and 40 characters, 44 in all.
    const auto line = replytext::valueLine(reply, kind.readWord);
    if (!line || line->size() != kind.readWord.size() + tableLength ||
        !line->startsWith(kind.readWord, Qt::CaseInsensitive))
        return false;
    const QString table = line->right(tableLength);
    // Every character is checked before any is stored, so a single bad entry leaves the record as
    // it was.
    if (!std::all_of(table.begin(), table.end(),
                     [&](QChar ch) { return ch.unicode() >= u'0' && ch.unicode() <= kind.lastChar; }))
        return false;
    for (int i = 0; i < tableLength; ++i)
        kind.store(i, quint8(table.at(i).unicode() - u'0'));
    return true;
}

bool readTable(const TableKind &kind) {
    const modRS232::LinkBusyGuard busy;
    return takeTableReply(kind, modDatatable::SendQuery(kind.readWord));
}

bool writeTable(const TableKind &kind, const QString &table) {
    const modRS232::LinkBusyGuard busy;
    // A table of any other length fails without sending anything.
    if (table.size() != tableLength)
        return false;
    return modDatatable::SendCheck(replytext::request(kind.writeWord + table), modDatatable::CheckMode::OkEr);
}

// The half's hex digits, upper case, from its reply line "PKUGnn LL d1 d2 ..." (the pairs may stand
// without blanks), or "PKUGnn" alone for an empty half; nothing unless the digits are exactly the length
// field's count of bytes, at most 14. A reply cut short, or with a byte changed in its digits, is no half.
std::optional<QString> halfDigits(const QString &line) {
    // Only blanks are trimmed from the part behind "PKUG" and the half number; an empty rest is an
    // empty half, not a failure.
    const QString fields = replytext::trimBlanks(line.mid(halfWordLength));
    if (fields.isEmpty())
        return QString();
    const auto length = replytext::hexPair(QStringView(fields).left(2));
    if (!length || *length > halfBytesMax)
        return std::nullopt;
    // "02 A1 ff" gives length 2 and digits "A1FF", whose 4 characters match 2 * 2. A length of 00
    // leaves no digits, so the hex check is skipped.
    const QString digits = replytext::removeBlanks(fields.mid(2)).toUpper();
    if (digits.size() != 2 * *length || (!digits.isEmpty() && !modHelp2::IsHexString(digits)))
        return std::nullopt;
    return digits;
}

QString halfWord(quint8 half) {
    return QStringLiteral("PKUG") + modSendcode::Format2Digits(half);
}

} // namespace

bool GetKNXUsercommand(quint8 half, QString &digits) {
    const modRS232::LinkBusyGuard busy;
    const QString reply = modDatatable::SendQuery(halfWord(half));
    if (!takeUserCommandHalfReply(half, reply, digits))
        return false;
    // Only a reply that was taken is followed by the pause; a failed read returns at once.
    modRS232::LinkPause(halfPauseMs);
    return true;
}

bool takeUserCommandHalfReply(quint8 half, const QString &reply, QString &digits) {
    // Cleared first, so a failed read leaves no digits from an earlier half.
    digits.clear();
    const auto line = replytext::valueLine(reply, halfWord(half));
    // A reply that names another half number fails here.
    if (!line || !line->startsWith(halfWord(half), Qt::CaseInsensitive))
        return false;
    const auto read = halfDigits(*line);
    if (!read)
        return false;
    digits = *read;
    return true;
}

bool SetKNXUsercommand(quint8 half, const QString &digits) {
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return false;
    // The controller takes upper-case digits only; a project file may hold others.
    const QString request = replytext::request(QStringLiteral("PKUP") + modSendcode::Format2Digits(half) +
                                               replytext::removeBlanks(digits).toUpper());
    // The pause follows whether the controller accepted the half or not.
    const bool accepted = modDatatable::SendCheck(request, modDatatable::CheckMode::OkEr);
    modRS232::LinkPause(halfPauseMs);
    return accepted;
}

bool GetKNXUserCmdFlags() {
    return readTable(flagsTable());
}

bool GetKNXUserCmdTimer() {
    return readTable(timerTable());
}

bool GetKNXUserCmdNext() {
    return readTable(nextTable());
}

bool GetKNXUserCmdNextDelayWait() {
    return readTable(nextDelayTable());
}

bool SetKNXUserCmdFlags(const QString &table) {
    return writeTable(flagsTable(), table);
}

bool SetKNXUserCmdTimer(const QString &table) {
    return writeTable(timerTable(), table);
}

bool SetKNXUserCmdNext(const QString &table) {
    return writeTable(nextTable(), table);
}

bool SetKNXUserCmdNextDelayWait(const QString &table) {
    return writeTable(nextDelayTable(), table);
}

// Lets a caller hand in a reply it already holds; it is read exactly as a table read reads it.
bool takeUserCmdTableReply(UserCmdTable table, const QString &reply) {
    return takeTableReply(tableKind(table), reply);
}

} // namespace modProg
