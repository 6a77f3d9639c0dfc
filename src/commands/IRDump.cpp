/*
 * Turns a controller hex dump into data lines. ParseDump keeps each line that ParseDumpLine
 * accepts; that function takes the label from the first two columns and passes the rest to
 * lineBytes. A line whose bytes fail to parse still gives an entry.
 */
#include "commands/IRDump.h"

#include "link/ReplyText.h"

namespace modIRControl {

namespace {

constexpr int firstByteColumn = 6;

// The hex pairs from column 6 on, blanks between and inside them ignored.
std::optional<QByteArray> lineBytes(QStringView line) {
    // Column 6 is index 5; clamping keeps a short line from reading past its end, so it gives no
    // bytes.
    const QStringView pairs = line.mid(std::min<qsizetype>(firstByteColumn - 1, line.size()));
    QByteArray bytes;
    bytes.reserve(pairs.size() / 2);
    QChar digits[2];
    int pending = 0;
    for (QChar c : pairs) {
        if (c == QLatin1Char(' '))
            continue;
        digits[pending++] = c;
        if (pending < 2)
            continue;
        const auto byte = replytext::hexPair(QStringView(digits, 2));
        if (!byte)
            return std::nullopt;
        bytes.append(char(*byte));
        pending = 0;
    }
    // One digit left over, as in "0A 1", means the pairs are not whole.
    if (pending != 0)
        return std::nullopt;
    return bytes;
}

} // namespace

std::optional<DumpLine> ParseDumpLine(QStringView line) {
    if (!line.contains(QLatin1Char(':')))
        return std::nullopt;
    std::optional<int> address;
    // "1F" gives 31; a label that is not hex leaves no address, but the line is kept.
    if (const auto label = replytext::hexPair(line.first(std::min<qsizetype>(2, line.size()))))
        address = *label;
    return DumpLine{address, lineBytes(line)};
}

std::vector<DumpLine> ParseDump(const QString &reply) {
    std::vector<DumpLine> dataLines;
    for (const QString &line : replytext::lines(reply)) {
        if (auto dataLine = ParseDumpLine(line))
            dataLines.push_back(std::move(*dataLine));
    }
    return dataLines;
}

} // namespace modIRControl
