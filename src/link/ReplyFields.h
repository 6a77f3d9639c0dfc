#pragma once

#include <QString>

// Field rules of the controller's replies beside those of ReplyText.h. The controller pads its fields with
// blanks only, so trimming here removes blanks and nothing else: a CR or LF next to a field is data to
// the reader.
namespace replytext {

[[nodiscard]] QString trimBlanks(const QString &text);
[[nodiscard]] QString removeBlanks(const QString &text);

// Column n (counted from 1), or a NUL character when the text is shorter.
[[nodiscard]] QChar column(const QString &text, int n);

} // namespace replytext
