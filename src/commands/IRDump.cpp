#include "commands/IRDump.h"

#include "link/HexText.h"
#include "link/ReplyText.h"

namespace modIRControl {

namespace {

constexpr int firstByteColumn = 6;

} // namespace

std::optional<std::vector<DumpLine>> ParseDump(const QString &reply) {
    std::vector<DumpLine> dataLines;
    for (const QString &line : replytext::lines(reply)) {
        if (!line.contains(QLatin1Char(':')))
            continue;
        const QString digits = replytext::removeBlanks(line.mid(firstByteColumn - 1));
        if (digits.size() % 2 != 0 || (!digits.isEmpty() && !modHelp2::IsHexString(digits)))
            return std::nullopt;
        dataLines.push_back({replytext::columns(line, 1, 2), QByteArray::fromHex(digits.toLatin1())});
    }
    return dataLines;
}

} // namespace modIRControl
