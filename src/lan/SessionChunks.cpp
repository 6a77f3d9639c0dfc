#include "lan/SessionChunks.h"

namespace lan {

ChunkAction classifyChunk(const QString &chunk, bool loggedIn, bool collecting) {
    const auto hasAnyCase = [&](const char *text) {
        return chunk.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    const auto hasExact = [&](const char *text) {
        return chunk.contains(QLatin1String(text), Qt::CaseSensitive);
    };
    if (!loggedIn) {
        if (hasAnyCase("invalid user"))
            return ChunkAction::InvalidUser;
        if (hasAnyCase("invalid pass"))
            return ChunkAction::InvalidPassword;
        if (hasAnyCase("password:"))
            return ChunkAction::SendPassword;
        if (hasAnyCase("login:"))
            return ChunkAction::SendUser;
    }
    if (hasAnyCase("type 'help' to get command usages"))
        return ChunkAction::Banner;
    if (!loggedIn)
        return ChunkAction::Nothing;
    const bool ends = hasExact(ListingEndMarker);
    if (!collecting && hasExact("get\r\n"))
        return ends ? ChunkAction::StartFullListing : ChunkAction::StartListing;
    if (collecting)
        return ends ? ChunkAction::CompleteListing : ChunkAction::CollectListing;
    return ChunkAction::Reply;
}

std::optional<bool> replyVerdict(const QString &received, const QString &commandLine) {
    const QString echo = commandLine.trimmed();
    const qsizetype at = received.indexOf(echo);
    if (echo.isEmpty() || at < 0)
        return std::nullopt;
    const QString answer = received.mid(at + echo.size());
    if (answer.contains(QLatin1String("ERROR")))
        return false;
    if (answer.contains(QLatin1String("OK")))
        return true;
    return std::nullopt;
}

} // namespace lan
