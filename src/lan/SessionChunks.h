#pragma once

#include <QString>

#include <optional>

// What the login dialogue does with one chunk of text from the LAN module. A chunk is tested as a whole,
// never line by line, and the first rule that holds decides.
namespace lan {

enum class ChunkAction {
    InvalidUser,      // reset and tell the user the name was wrong
    InvalidPassword,  // reset and tell the user the password was wrong
    SendPassword,     // the password prompt
    SendUser,         // the login prompt
    Banner,           // logged in: ask for the listing
    StartListing,     // the echo of "get": collect from here
    StartFullListing, // the echo and the end marker in one chunk
    CompleteListing,  // the chunk with the end marker while collecting
    CollectListing,   // more of the listing
    Reply,            // logged in, outside a listing: part of the answer to the last command
    Nothing,
};

[[nodiscard]] ChunkAction classifyChunk(const QString &chunk, bool loggedIn, bool collecting);

// The module's verdict on a command line, from what it sent since the line went out: "ERROR" (false) or
// "OK" (true), in capitals, looked for only behind the module's echo of the line, so a user name,
// password or device name in the echo never counts. Nothing yet (nullopt) until the echo and a verdict
// have come; "ERROR" wins over "OK".
[[nodiscard]] std::optional<bool> replyVerdict(const QString &received, const QString &commandLine);

// The end of the listing.
inline constexpr char ListingEndMarker[] = "(ms):";

} // namespace lan
