/*
 * Decides what the login session does with one received piece by testing fixed texts in a set
 * order; the first test that holds wins.
 */
#include "lan/SessionPieces.h"

namespace lan {

PieceAction classifyPiece(const QString &piece, bool loggedIn, bool collecting) {
    const auto hasAnyCase = [&](const char *text) {
        return piece.contains(QLatin1String(text), Qt::CaseInsensitive);
    };
    const auto hasExact = [&](const char *text) {
        return piece.contains(QLatin1String(text), Qt::CaseSensitive);
    };
    if (!loggedIn) {
        // Error texts are tested before prompts, so a piece holding both an error and a new prompt
        // resets rather than answering.
        if (hasAnyCase("invalid user"))
            return PieceAction::InvalidUser;
        if (hasAnyCase("invalid pass"))
            return PieceAction::InvalidPassword;
        if (hasAnyCase("password:"))
            return PieceAction::SendPassword;
        if (hasAnyCase("login:"))
            return PieceAction::SendUser;
    }
    if (hasAnyCase("type 'help' to get command usages"))
        return PieceAction::Banner;
    if (!loggedIn)
        return PieceAction::Nothing;
    // The end marker, the echo and the verdicts are matched case-sensitively, while prompts and
    // the banner match in any case.
    const bool ends = hasExact(ListingEndMarker);
    // Only an echo of "get" that ends in CR LF starts a listing here.
    if (!collecting && hasExact("get\r\n"))
        return ends ? PieceAction::StartFullListing : PieceAction::StartListing;
    if (collecting)
        return ends ? PieceAction::CompleteListing : PieceAction::CollectListing;
    // ERROR is tested before OK, so a piece holding both counts as an error.
    if (hasExact("ERROR"))
        return PieceAction::ReplyError;
    if (hasExact("OK"))
        return PieceAction::ReplyOK;
    return PieceAction::Nothing;
}

} // namespace lan
