#pragma once

#include <QString>

// What the service dialog asks the controller: the request line of each panel and its initial wait.
namespace service {

struct Request {
    const char *line; // without its CR
    int initialWaitMs;
    bool carriesLanPassword = false;
};

inline constexpr Request internalEeprom{"PXE", 3000};
inline constexpr Request externalEeprom{"PXA", 6000};
inline constexpr Request i2cDump{"PXD", 3000};

// The joined replies with every line end a CR LF: CR LF stays, a lone CR and a TAB become CR LF, a lone
// LF stays as received.
[[nodiscard]] QString normaliseLineEnds(const QString &text);

// Sends the request with 100 polls and returns the reply as received, or an empty text.
[[nodiscard]] QString ask(const Request &request);

// Asks the twenty queries and joins their replies, line ends normalised; the LAN module's password in
// the reply that carries it is masked.
[[nodiscard]] QString systemSummary();

} // namespace service
