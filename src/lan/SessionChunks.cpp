#include "lan/SessionChunks.h"

namespace lan {

ChunkAction classifyChunk(const QString &received, bool loggedIn, bool collecting) {
    const auto hasAnyCase = [&](const char *text) {
        return received.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    const auto hasExact = [&](const char *text) {
        return received.contains(QLatin1String(text), Qt::CaseSensitive);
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
    const bool ends = listingHasEnded(received);
    // The echo of "get" starts the listing; a module whose lines end in CR or LF alone echoes it so, and its
    // listing is then refused by the parser rather than waited for until the time limit.
    if (!collecting && (hasExact("get\r") || hasExact("get\n")))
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
    // An echo is no answer: the echoed line may hold a name that reads "OK" or "ERROR"; what follows decides.
    const QString answer = received.mid(at + echo.size());
    if (answer.contains(QLatin1String("ERROR")))
        return false;
    if (answer.contains(QLatin1String("OK")))
        return true;
    return std::nullopt;
}

bool listingHasEnded(const QString &received) {
    const qsizetype marker = received.indexOf(QLatin1String(ListingEndMarker));
    if (marker < 0)
        return false;
    for (qsizetype i = marker + qsizetype(sizeof ListingEndMarker) - 1; i < received.size(); ++i)
        if (received[i] == u'\r' || received[i] == u'\n')
            return true;
    return false;
}

} // namespace lan
