#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

// What went over the line, one entry per request and per reply burst, in memory and (when asked) in a
// log file with one line per entry:
//   HH:MM:SS.mmm > PXM??        a request, without its CR
//   HH:MM:SS.mmm < PXM01110\r\n  a reply burst as written
//   HH:MM:SS.mmm ! text          a remark of the simulator (a request it ignored and why)
// Bytes outside printable ASCII are escaped as \r, \n, \xHH, and the backslash as \\. The file never holds a
// password: where an entry carries one, the file shows "********" in its place, while the entry in memory
// keeps the bytes as they went over the line.
namespace qlvsim {

// Where a password stands in a request or a reply: its bytes [begin, end).
struct ByteSpan {
    qsizetype begin = 0;
    qsizetype end = 0;
};

// Bytes [from, to) of whole as the log file shows them: without the password's bytes, and with the mask
// where the password starts.
[[nodiscard]] QByteArray withPasswordMasked(const QByteArray &whole, qsizetype from, qsizetype to,
                                            const std::optional<ByteSpan> &password);

struct LogEntry {
    enum class Kind : char { Request = '>', Reply = '<', Remark = '!' };
    QTime time;
    Kind kind;
    QByteArray bytes;

    bool operator==(const LogEntry &) const = default;
};

[[nodiscard]] QString escapeBytes(const QByteArray &bytes);
[[nodiscard]] std::optional<QByteArray> unescapeBytes(QStringView text);
[[nodiscard]] QString formatLogLine(const LogEntry &entry);
[[nodiscard]] std::optional<LogEntry> parseLogLine(QStringView line);

class RequestLog {
public:
    // An empty path keeps the log in memory only.
    [[nodiscard]] bool open(const QString &path, QString *error = nullptr);
    void add(LogEntry::Kind kind, const QByteArray &bytes);
    // The entry holds bytes; the file gets shownInFile instead.
    void add(LogEntry::Kind kind, const QByteArray &bytes, const QByteArray &shownInFile);
    const std::vector<LogEntry> &entries() const { return m_entries; }

private:
    std::vector<LogEntry> m_entries;
    QFile m_file;
};

} // namespace qlvsim
