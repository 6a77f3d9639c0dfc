#pragma once

#include <QByteArray>
#include <QByteArrayList>

// A slot's record as the controller's "PIGD" dump shows it.

// One line of the controller's hex dumps, "0B : 01 02 ...": the line number, then each byte from column
// 6 on, three columns apart; without line end.
inline QByteArray dumpLine(int number, const QByteArray &bytes) {
    const auto hexPair = [](int value) {
        return QByteArray::number(value, 16).rightJustified(2, '0').toUpper();
    };
    QByteArray line = hexPair(number) + " :";
    for (char byte : bytes)
        line += ' ' + hexPair(quint8(byte));
    return line;
}

// A slot's dump as the controller sends it, line by line: the echo, blocks 00 to 0F of the record, "OK".
inline QByteArrayList slotDumpLines(const QByteArray &record, int slot) {
    QByteArrayList lines{"PIGD" + QByteArray::number(slot).rightJustified(2, '0')};
    for (int block = 0; block < 16; ++block)
        lines += dumpLine(block, record.mid(16 * block, 16));
    lines += "OK";
    return lines;
}

// The lines as one reply, each ended by CR LF.
inline QByteArray joinedLines(const QByteArrayList &lines) {
    return lines.join("\r\n") + "\r\n";
}
