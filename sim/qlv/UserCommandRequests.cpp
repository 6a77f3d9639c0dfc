/*
 * Answers the user-command requests that follow "PK". answerUserCommand checks the shape with
 * isUserCommandRequest, then hands "U" requests to answerHalf and table letters to answerTable. A
 * half is a 14-byte slice of a command's byte string: it is read back as a hex line and written
 * from hex digits. A table holds one digit per command for one byte field; it is read as a single
 * line and written all at once. Each write changes state only after the whole request was checked,
 * and each successful write echoes the request before "OK".
 */
#include "UserCommandRequests.h"

#include "Controller.h"
#include "RequestFields.h"
#include "RequestText.h"

#include <optional>

namespace qlvsim {

namespace {

// Half numbers below userCommandCount are first halves; the rest are the second halves of the same
// commands.
constexpr int halfCount = 2 * userCommandCount;
constexpr int halfBytes = 14;

struct Table {
    char letter;
    quint8 maxValue;
    quint8 UserCommand::*field;
};

constexpr Table tables[] = {
    {'F', 7, &UserCommand::outputs},
    {'T', 9, &UserCommand::timer},
    {'N', 40, &UserCommand::next},
    {'D', 9, &UserCommand::nextDelay},
};

const Table *tableFor(char letter) {
    for (const Table &table : tables)
        if (table.letter == letter)
            return &table;
    return nullptr;
}

QByteArray echoed(const QByteArray &afterPK) {
    return QByteArray("PK") + afterPK;
}

// A command shorter than a half gives a short or empty half; e.g. 20 bytes give 14 for the first
// half and 6 for the second.
QByteArray halfOf(const UserCommand &command, bool second) {
    return command.bytes.mid(second ? halfBytes : 0, halfBytes);
}

// Keeps both halves at fixed offsets. Writing a second half pads the first with NULs to 14 bytes
// so the data starts at byte 14. An empty second half cuts the command to its unpadded first half.
// A first half is padded only when a second half follows it.
void setHalf(UserCommand &command, bool second, const QByteArray &data) {
    if (second) {
        QByteArray first = command.bytes.left(halfBytes);
        if (!data.isEmpty())
            first = first.leftJustified(halfBytes, '\0');
        command.bytes = first + data;
    } else {
        const QByteArray rest = command.bytes.mid(halfBytes);
        command.bytes = rest.isEmpty() ? data : data.leftJustified(halfBytes, '\0') + rest;
    }
}

// "PKUGnn LL h1 h2 ..." with the length as two hex digits; an empty half ends right after its blank.
QByteArray readHalf(const UserCommands &commands, const QByteArray &afterPK, int half) {
    // half % count picks the command and half >= count picks its second half; e.g. with 40
    // commands, half 43 is the second half of command 3.
    const QByteArray data = halfOf(commands[half % userCommandCount], half >= userCommandCount);
    QByteArray line = echoed(afterPK) + ' ';
    if (!data.isEmpty())
        line += QByteArray::number(data.size(), 16).rightJustified(2, '0').toUpper() + ' ' +
                data.toHex(' ').toUpper();
    return replyLines({line});
}

std::optional<QByteArray> hexData(const QByteArray &digits) {
    // An odd digit count or more than 28 digits is refused; no digits give an empty half, which
    // clears that half.
    if (digits.size() % 2 != 0 || digits.size() > 2 * halfBytes)
        return std::nullopt;
    QByteArray data;
    for (qsizetype i = 0; i < digits.size(); i += 2) {
        const auto byte = upperHexByteField(digits.mid(i, 2));
        if (!byte)
            return std::nullopt;
        data += char(*byte);
    }
    return data;
}

QByteArray answerHalf(UserCommands &commands, const QByteArray &afterPK) {
    const char mode = afterPK[1];
    const auto half = twoDigits(afterPK.mid(2, 2));
    if (!half || *half >= halfCount)
        return Controller::refusal();
    // A read needs exactly "UGnn"; anything after the number makes a G request a refusal.
    if (mode == 'G' && afterPK.size() == 4)
        return readHalf(commands, afterPK, *half);
    if (mode != 'P')
        return Controller::refusal();
    const auto data = hexData(afterPK.mid(4));
    if (!data)
        return Controller::refusal();
    setHalf(commands[*half % userCommandCount], *half >= userCommandCount, *data);
    return replyLines({echoed(afterPK), "OK"});
}

// A write needs exactly one character per command, each from '0' to '0' plus the table's maximum;
// e.g. timers allow up to '9', and next allows up to 'X' (48 + 40).
QByteArray answerTable(UserCommands &commands, const Table &table, const QByteArray &afterPK) {
    const char mode = afterPK[1];
    const QByteArray &characters = afterPK.mid(2);
    if (mode == 'G' && characters.isEmpty()) {
        QByteArray line = echoed(afterPK);
        for (const UserCommand &command : commands)
            line += char('0' + command.*table.field);
        return replyLines({line});
    }
    if (mode != 'P' || characters.size() != userCommandCount)
        return Controller::refusal();
    for (char c : characters)
        if (c < '0' || c > '0' + table.maxValue)
            return Controller::refusal();
    for (int n = 0; n < userCommandCount; ++n)
        commands[n].*table.field = quint8(characters[n] - '0');
    return replyLines({echoed(afterPK), "OK"});
}

} // namespace

bool isUserCommandRequest(const QByteArray &afterPK) {
    // At least two characters, so the mode letter after the U or table letter can be read.
    return afterPK.size() >= 2 && (afterPK[0] == 'U' || tableFor(afterPK[0]));
}

QByteArray answerUserCommand(UserCommands &commands, const QByteArray &afterPK) {
    if (!isUserCommandRequest(afterPK))
        return Controller::refusal();
    if (afterPK[0] == 'U')
        return answerHalf(commands, afterPK);
    // isUserCommandRequest already found a table for this letter, so tableFor cannot give null
    // here.
    return answerTable(commands, *tableFor(afterPK[0]), afterPK);
}

} // namespace qlvsim
