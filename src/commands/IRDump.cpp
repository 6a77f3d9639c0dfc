#include "commands/IRDump.h"

#include "link/HexText.h"
#include "link/ReplyText.h"

namespace modIRControl {

namespace {

constexpr int firstByteColumn = 6;

std::optional<QByteArray> lineBytes(const QString &line) {
    const QString digits = replytext::removeBlanks(line.mid(firstByteColumn - 1));
    if (digits.size() % 2 != 0 || (!digits.isEmpty() && !modHelp2::IsHexString(digits)))
        return std::nullopt;
    return QByteArray::fromHex(digits.toLatin1());
}

} // namespace

std::optional<int> DumpLine::address() const {
    if (label.size() != 2 || !modHelp2::IsHexString(label))
        return std::nullopt;
    return modHelp2::HexToByte(label);
}

std::vector<DumpLine> ParseDump(const QString &reply) {
    std::vector<DumpLine> dataLines;
    for (const QString &line : replytext::lines(reply)) {
        if (line.contains(QLatin1Char(':')))
            dataLines.push_back({replytext::columns(line, 1, 2), lineBytes(line)});
    }
    return dataLines;
}

} // namespace modIRControl
