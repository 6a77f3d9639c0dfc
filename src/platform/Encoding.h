#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// Every character on the serial line and in the program's files is one Windows-1252 byte.
namespace platform {

// The line break of the program's texts: in messages as in the files it writes.
inline const QString vbCrLf = QStringLiteral("\r\n");

// The text as the controller and the program's files hold it, one byte a character. A text with a character
// the code page has no byte for has no such form: nothing comes back (notAnsi names the characters), so
// that no caller can send or store a stand-in for it.
[[nodiscard]] std::optional<QByteArray> toAnsi(const QString &text);
[[nodiscard]] QString fromAnsi(QByteArrayView bytes);

// True when every character of the text has a Windows-1252 byte.
[[nodiscard]] bool isAnsi(const QString &text);
// The characters of the text that have no Windows-1252 byte, each once, in the order they first appear; a
// character beyond the 16-bit range stays one (its surrogate pair whole).
[[nodiscard]] QStringList notAnsi(const QString &text);
// The characters as a message names them, each with its code: "Ω (U+03A9), 😀 (U+1F600)".
[[nodiscard]] QString namedCharacters(const QStringList &characters);

// The text without blanks (0x20) at its ends: the trimming of a text the user typed or the controller sent,
// whose fields it pads with blanks and nothing else. Any other character at an end (a TAB, a no-break space
// 0xA0, a line break, a NUL) belongs to the text. A fixed field of the project data, which may also hold
// NULs, drops its padding through project::FixedText::withoutPadding.
[[nodiscard]] QString trimBlanks(const QString &text);

} // namespace platform
