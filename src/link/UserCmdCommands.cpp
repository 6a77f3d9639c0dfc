#include "link/UserCmdCommands.h"

#include "link/HexText.h"
#include "link/Numbers.h"
#include "link/ReplyText.h"
#include "link/SendCheck.h"
#include "link/modRS232.h"
#include "project/ProjectRecord.h"

#include <functional>

namespace modProg {

namespace {

constexpr int halfPauseMs = 100;
constexpr qint16 usualTries = 100;
constexpr int tableLength = 40;
constexpr int halfBytesMax = 14;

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

bool takeTableReply(const TableKind &kind, const QString &reply) {
    if (reply.isEmpty() || !reply.contains(kind.readWord, Qt::CaseInsensitive))
        return false;
    // The table's own line end is no part of it: a table one character short must not pass as 40
    // characters ending in CR.
    const QString table = replytext::columns(reply, 5, tableLength).trimmed();
    if (table.size() != tableLength)
        return false;
    for (int i = 0; i < tableLength; ++i) {
        const char16_t code = table.at(i).unicode();
        if (code < u'0' || code > kind.lastChar)
            return false;
        kind.store(i, quint8(code - u'0'));
    }
    return true;
}

bool readTable(const TableKind &kind) {
    const modRS232::LinkBusyGuard busy;
    return takeTableReply(kind, modRS232::SendReceive(replytext::request(kind.readWord), usualTries, 0));
}

bool writeTable(const TableKind &kind, const QString &table) {
    const modRS232::LinkBusyGuard busy;
    if (table.size() != tableLength)
        return false;
    return modDatatable::SendCheck(replytext::request(kind.writeWord + table), modDatatable::CheckMode::OkEr);
}

// The half's hex digits, upper case, from a reply "PKUGnn LL d1 d2 ...": length at columns 8-9, data
// from column 10.
QString halfDigits(const QString &reply) {
    if (replytext::column(reply, 8) == QLatin1Char('\r'))
        return {};
    const int length = modHelp2::HexToByte(replytext::trimBlanks(replytext::columns(reply, 8, 2)));
    QString digits =
        replytext::removeBlanks(replytext::trimBlanks(replytext::columns(reply, 10, 42))).toUpper();
    if (length >= 1 && length <= halfBytesMax)
        digits.truncate(2 * length);
    return digits;
}

QString halfWord(quint8 half) {
    return QStringLiteral("PKUG") + modSendcode::Format2Digits(half);
}

} // namespace

bool GetKNXUsercommand(quint8 half, QString &digits) {
    const modRS232::LinkBusyGuard busy;
    const QString reply = modRS232::SendReceive(replytext::request(halfWord(half)), usualTries, 0);
    if (!takeUserCommandHalfReply(half, reply, digits))
        return false;
    modRS232::LinkPause(halfPauseMs);
    return true;
}

bool takeUserCommandHalfReply(quint8 half, const QString &reply, QString &digits) {
    digits.clear();
    if (reply.isEmpty() || !reply.contains(halfWord(half), Qt::CaseInsensitive))
        return false;
    digits = halfDigits(reply);
    return true;
}

bool SetKNXUsercommand(quint8 half, const QString &digits) {
    const modRS232::LinkBusyGuard busy;
    if (!busy.acquired())
        return false;
    // The controller takes upper-case digits only; a project file may hold others.
    const QString request = replytext::request(QStringLiteral("PKUP") + modSendcode::Format2Digits(half) +
                                               replytext::removeBlanks(digits).toUpper());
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

bool takeUserCmdTableReply(UserCmdTable table, const QString &reply) {
    return takeTableReply(tableKind(table), reply);
}

} // namespace modProg
