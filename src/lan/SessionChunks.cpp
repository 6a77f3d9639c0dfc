#include "lan/SessionChunks.h"

#include <algorithm>

namespace lan {

namespace {

// Where the echo of "get" starts; a module whose lines end in CR or LF alone echoes it so.
qsizetype echoOfGet(const QString &received) {
    const qsizetype withCR = received.indexOf(QLatin1String("get\r"));
    const qsizetype withLF = received.indexOf(QLatin1String("get\n"));
    return withCR < 0 ? withLF : withLF < 0 ? withCR : std::min(withCR, withLF);
}

// Behind the line end that starts at `from`: CR LF, CR or LF.
qsizetype behindLineEnd(const QString &received, qsizetype from) {
    if (received.mid(from, 2) == QLatin1String("\r\n"))
        return from + 2;
    return from + 1;
}

// Behind the line end of the line that holds the end marker, or -1 while that line has not ended.
qsizetype listingEnd(const QString &received) {
    const qsizetype marker = received.indexOf(QLatin1String(ListingEndMarker));
    if (marker < 0)
        return -1;
    for (qsizetype i = marker + qsizetype(sizeof ListingEndMarker) - 1; i < received.size(); ++i)
        if (received[i] == u'\r' || received[i] == u'\n')
            return behindLineEnd(received, i);
    return -1;
}

} // namespace

ChunkAction classifyChunk(const QString &received, bool loggedIn, bool collecting) {
    const auto hasAnyCase = [&](const char *text) {
        return received.contains(QLatin1String(text), Qt::CaseInsensitive);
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
    if (!collecting && echoOfGet(received) >= 0)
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
    return listingEnd(received) >= 0;
}

qsizetype listingLength(const QString &received) {
    const qsizetype echo = echoOfGet(received);
    if (echo < 0)
        return 0;
    const qsizetype start = behindLineEnd(received, echo + 3);
    const qsizetype end = listingEnd(received);
    return std::max(qsizetype(0), (end < 0 ? received.size() : end) - start);
}

} // namespace lan
