#pragma once

#include <QString>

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
    ReplyError,       // "ERROR" outside a listing
    ReplyOK,          // "OK" outside a listing
    Nothing,
};

[[nodiscard]] ChunkAction classifyChunk(const QString &chunk, bool loggedIn, bool collecting);

// The end of the listing.
inline constexpr char ListingEndMarker[] = "(ms):";

} // namespace lan
