#pragma once

#include <QString>
#include <QStringList>

// How the command procedures read the controller's replies: lines ended by CR LF, fields at fixed
// columns counted from 1.
namespace replytext {

// The reply's lines: split at every CR LF, empty pieces dropped. A last line without its CR LF counts.
[[nodiscard]] QStringList lines(const QString &reply);

// count characters from column first (counted from 1); shorter or empty past the end of the text.
[[nodiscard]] QString columns(const QString &text, int first, int count);

// The request line of a command: its text and the CR that ends every request.
[[nodiscard]] QString request(const QString &text);

// The controller pads its fields with blanks only, so these remove blanks and nothing else: a CR or LF
// next to a field is data to the reader.
[[nodiscard]] QString trimBlanks(const QString &text);
[[nodiscard]] QString removeBlanks(const QString &text);

// Column n (counted from 1), or a NUL character when the text is shorter.
[[nodiscard]] QChar column(const QString &text, int n);

} // namespace replytext
