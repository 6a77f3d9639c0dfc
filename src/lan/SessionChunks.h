#pragma once

#include <QString>

#include <optional>

// What the login dialogue does with the text the LAN module sent since the dialogue's last step: a prompt,
// the banner or the listing may come in several pieces, so the pieces are tested together, as a whole and
// never line by line, and the first rule that holds decides.
namespace lan {

enum class ChunkAction {
    InvalidUser,      // reset and tell the user the name was wrong
    InvalidPassword,  // reset and tell the user the password was wrong
    SendPassword,     // the password prompt
    SendUser,         // the login prompt
    Banner,           // logged in: ask for the listing
    StartListing,     // the echo of "get": collect from here
    StartFullListing, // the echo and the end of the listing together
    CompleteListing,  // the end of the listing has come while collecting
    CollectListing,   // more of the listing
    Reply,            // logged in, outside a listing: part of the answer to the last command
    Nothing,
};

[[nodiscard]] ChunkAction classifyChunk(const QString &received, bool loggedIn, bool collecting);

// The module's verdict on a command line, from what it sent since the line went out: "ERROR" (false) or
// "OK" (true), in capitals. An echo is no answer: the verdict is looked for only behind the module's echo
// of the line, so a user name, password or device name in the echo never counts. Nothing yet (nullopt)
// until the echo and a verdict have come; "ERROR" wins over "OK".
[[nodiscard]] std::optional<bool> replyVerdict(const QString &received, const QString &commandLine);

// The end of the listing.
inline constexpr char ListingEndMarker[] = "(ms):";

// The listing has ended once the line that holds the end marker has ended too (CR or LF): the value on
// that line may come in a later piece.
[[nodiscard]] bool listingHasEnded(const QString &received);

// The length of the listing itself in what came since "get" was sent: from behind the echo of "get" and
// its line end to the line end of the line with the end marker, or to what has come so far. Neither the
// echo nor the prompt behind the listing counts. 0 before the echo has come.
[[nodiscard]] qsizetype listingLength(const QString &received);

} // namespace lan
