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
    if (hasExact("ERROR"))
        return ChunkAction::ReplyError;
    if (hasExact("OK"))
        return ChunkAction::ReplyOK;
    return ChunkAction::Nothing;
}

} // namespace lan
