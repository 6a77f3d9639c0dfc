/*
 * Formats and parses log lines made of a time, a mark and escaped bytes, and masks a password span
 * in bytes meant for the file. RequestLog stores every entry in memory. When a file was opened, it
 * also appends the entry's line and flushes it at once. The memory entry and the file line share
 * one time, but the file may carry the masked bytes instead of the real ones.
 */
#include "RequestLog.h"

#include <algorithm>

namespace qlvsim {

namespace {

const QString timeFormat = QStringLiteral("HH:mm:ss.zzz");
// The length of a time printed with timeFormat, for example "09:05:03.042".
constexpr qsizetype timeLength = 12;
const QByteArray passwordMask = "********";

} // namespace

QByteArray withPasswordMasked(const QByteArray &whole, qsizetype from, qsizetype to,
                              const std::optional<ByteSpan> &password) {
    if (!password)
        return whole.mid(from, to - from);
    QByteArray shown;
    // Worked example with the password at [4, 8). The slice [0, 10) gives bytes 0..3, the mask,
    // then bytes 8..9. The slice [5, 10) gives only bytes 8..9. The slice [0, 3) gives its bytes
    // unchanged.
    if (from < password->begin)
        shown += whole.mid(from, std::min(to, password->begin) - from);
    // The mask goes only into the slice that holds the password's first byte, so a password split
    // over bursts shows one mask.
    if (from <= password->begin && password->begin < to)
        shown += passwordMask;
    if (password->end < to) {
        const qsizetype rest = std::max(from, password->end);
        shown += whole.mid(rest, to - rest);
    }
    return shown;
}

QString escapeBytes(const QByteArray &bytes) {
    QString text;
    for (char c : bytes) {
        const auto byte = quint8(c);
        if (byte == '\r')
            text += QLatin1String("\\r");
        else if (byte == '\n')
            text += QLatin1String("\\n");
        else if (byte == '\\')
            text += QLatin1String("\\\\");
        else if (byte < 0x20 || byte >= 0x7F)
            text += QLatin1String("\\x") +
                    QString::number(byte, 16).rightJustified(2, QLatin1Char('0')).toUpper();
        else
            text += QLatin1Char(c);
    }
    return text;
}

std::optional<QByteArray> unescapeBytes(QStringView text) {
    QByteArray bytes;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Only printable ASCII may appear: a raw control or non-ASCII character is not something
        // escapeBytes writes.
        if (c.unicode() > 0x7E || c.unicode() < 0x20)
            return std::nullopt;
        if (c != QLatin1Char('\\')) {
            bytes += char(c.unicode());
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        const QChar kind = text.at(i);
        if (kind == QLatin1Char('r'))
            bytes += '\r';
        else if (kind == QLatin1Char('n'))
            bytes += '\n';
        else if (kind == QLatin1Char('\\'))
            bytes += '\\';
        else if (kind == QLatin1Char('x') && i + 2 < text.size()) {
            bool ok = false;
            const int value = text.mid(i + 1, 2).toInt(&ok, 16);
            if (!ok)
                return std::nullopt;
            bytes += char(value);
            i += 2;
        } else
            return std::nullopt;
    }
    return bytes;
}

QString formatLogLine(const LogEntry &entry) {
    return entry.time.toString(timeFormat) + QLatin1Char(' ') + QLatin1Char(char(entry.kind)) +
           QLatin1Char(' ') + escapeBytes(entry.bytes);
}

std::optional<LogEntry> parseLogLine(QStringView line) {
    // The minimum is a time, a space, a mark and a space. The escaped bytes after them may be
    // empty.
    if (line.size() < timeLength + 3 || line.at(timeLength) != QLatin1Char(' ') ||
        line.at(timeLength + 2) != QLatin1Char(' '))
        return std::nullopt;
    const QTime time = QTime::fromString(line.left(timeLength).toString(), timeFormat);
    const QChar mark = line.at(timeLength + 1);
    const auto bytes = unescapeBytes(line.mid(timeLength + 3));
    if (!time.isValid() || !bytes)
        return std::nullopt;
    // The mark must be one of the three kinds; any other character rejects the line.
    for (auto kind : {LogEntry::Kind::Request, LogEntry::Kind::Reply, LogEntry::Kind::Remark})
        if (mark == QLatin1Char(char(kind)))
            return LogEntry{time, kind, *bytes};
    return std::nullopt;
}

bool RequestLog::open(const QString &path, QString *error) {
    // With an empty path the file stays closed, and add then only keeps entries in memory.
    if (path.isEmpty())
        return true;
    m_file.setFileName(path);
    // Append keeps the lines of earlier runs in the same file.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, m_file.errorString());
        return false;
    }
    return true;
}

void RequestLog::add(LogEntry::Kind kind, const QByteArray &bytes) {
    add(kind, bytes, bytes);
}

void RequestLog::add(LogEntry::Kind kind, const QByteArray &bytes, const QByteArray &shownInFile) {
    // The entry in memory always keeps the real bytes, whether or not a file is open.
    m_entries.push_back({QTime::currentTime(), kind, bytes});
    if (!m_file.isOpen())
        return;
    // Flushed line by line: tests and people follow the file while the simulator runs.
    m_file.write(formatLogLine({m_entries.back().time, kind, shownInFile}).toLatin1() + '\n');
    m_file.flush();
}

} // namespace qlvsim
