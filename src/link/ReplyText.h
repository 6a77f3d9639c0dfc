#pragma once

#include "platform/Encoding.h"

#include <QString>
#include <QStringList>

#include <optional>

// How the command procedures read the controller's replies: lines ended by CR LF, fields at fixed
// columns counted from 1.
namespace replytext {

// The reply's lines: split at every CR LF, empty pieces dropped. A last line without its CR LF counts.
[[nodiscard]] QStringList lines(const QString &reply);

// count characters from column first (counted from 1); shorter or empty past the end of the text.
[[nodiscard]] QString columns(const QString &text, int first, int count);

// The request line of a command: its text and the CR that ends every request.
[[nodiscard]] QString request(const QString &text);

// An echo is no answer, and nothing in front of it is one: a reply cut by a pause has its rest arrive
// after the program gave up on it, behind the purge that starts the next exchange, so it lands in front of
// the next reply. The controller echoes a request at the start of its reply, so a reply that holds the echo
// (the request without its CR, in any case) at the start of a line answers from there on, and what stands
// before it belongs to an earlier reply. The last such echo counts, as a rest may hold the echo of the
// same request sent before. A reply without it is read whole: the controller answers some requests with a
// bare "OK" or value.
// The reply from its request's echo on; the whole reply when it holds no echo.
[[nodiscard]] QString fromEcho(const QString &reply, const QString &request);
// What follows the request's echo; without one, the whole reply with the echo taken out wherever it stands
// (an echoed argument that holds "ER" or "OK" is no answer).
[[nodiscard]] QString behindEcho(const QString &reply, const QString &request);

// The readers whose value is one line: the controller may echo the request alone on its line in front of
// it, repeat the request at the start of the value line itself ("CM??" answered "CM??05"), or neither
// ("PXL??" answered "1"). The answer starts behind the last echo that stands alone on its line with more
// behind it, else at the first line that starts with the request, else with the reply; what stands in
// front is the rest of an earlier reply. A value line that repeats the request is no echo to skip: of two
// such lines neither is known to be the controller's value.
[[nodiscard]] QString valueAnswer(const QString &reply, const QString &request);
// The value line of such a reply when it is the answer's only line, with its CR LF; nothing for any other
// reply. A reply with a second value line is damaged, whether the two are equal or not.
[[nodiscard]] std::optional<QString> valueLine(const QString &reply, const QString &request);

// The controller pads its fields with blanks only, so these remove blanks and nothing else: a CR or LF
// next to a field is data to the reader.
using platform::trimBlanks;
[[nodiscard]] QString removeBlanks(const QString &text);

// Column n (counted from 1), or a NUL character when the text is shorter.
[[nodiscard]] QChar column(const QString &text, int n);

// A reply is whole only when its last line ended with CR LF: one that stops inside a line was cut (its
// rest came after the quiet that ends a reply), and its readers must not take it.
// The lines of a whole reply, empty ones dropped; nothing for a reply that was cut.
[[nodiscard]] std::optional<QStringList> wholeLines(const QString &reply);
// The one line of a reply that is exactly that line and its CR LF; nothing for any other reply.
[[nodiscard]] std::optional<QString> singleLine(const QString &reply);

// The value of a text of exactly `digits` decimal digits; nothing for any other text.
[[nodiscard]] std::optional<int> decimalDigits(QStringView text, int digits);
// The value of a text of one or more decimal digits that is at most max; nothing for any other text.
[[nodiscard]] std::optional<int> decimalUpTo(QStringView text, int max);
// The value of exactly two hex digits (either case); nothing for any other text.
[[nodiscard]] std::optional<quint8> hexPair(QStringView text);
// Whether the text is exactly `count` characters, each "0" or "1".
[[nodiscard]] bool isBinaryDigits(QStringView text, int count);

} // namespace replytext
