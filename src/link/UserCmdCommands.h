#pragma once

#include <QString>
#include <QtGlobal>

// The controller's 40 user commands. Their bytes travel in halves of up to 14 bytes (half n is the first
// part of command n, half n + 40 the rest; 80 halves in all), their output flags, timer waits, following
// commands and waits before them as 40-character tables, character i for command i - 1 with the code
// 48 + value.
namespace modProg {

// Reads one half into digits as upper-case hex digits without blanks. True also for an empty half (digits
// empty); false, with digits empty, when the controller did not answer for that half or its reply was
// not whole: the one line "PKUG" + the half, then nothing, or its length field and exactly that many
// bytes as hex pairs (blanks between them allowed), at most 14.
[[nodiscard]] bool GetKNXUsercommand(quint8 half, QString &digits);
// What GetKNXUsercommand does with the controller's reply to "PKUG" + the half.
[[nodiscard]] bool takeUserCommandHalfReply(quint8 half, const QString &reply, QString &digits);

// Writes one half given as hex digits (blanks are dropped, letters sent in upper case). Pauses 100 ms
// whatever the answer.
[[nodiscard]] bool SetKNXUsercommand(quint8 half, const QString &digits);

// Each reads its table into the record, all 40 entries or none: the reply must be the one line of the
// table's word and exactly 40 characters in the table's range.
[[nodiscard]] bool GetKNXUserCmdFlags();
[[nodiscard]] bool GetKNXUserCmdTimer();
[[nodiscard]] bool GetKNXUserCmdNext();
[[nodiscard]] bool GetKNXUserCmdNextDelayWait();

enum class UserCmdTable { Flags, Timer, Next, NextDelay };
// What the four table reads do with the controller's reply.
[[nodiscard]] bool takeUserCmdTableReply(UserCmdTable table, const QString &reply);

// Each writes a 40-character table built by the caller; any other length is not sent.
[[nodiscard]] bool SetKNXUserCmdFlags(const QString &table);
[[nodiscard]] bool SetKNXUserCmdTimer(const QString &table);
[[nodiscard]] bool SetKNXUserCmdNext(const QString &table);
[[nodiscard]] bool SetKNXUserCmdNextDelayWait(const QString &table);

} // namespace modProg
