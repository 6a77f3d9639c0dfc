#pragma once

#include <QString>
#include <QStringList>

namespace harness {

// The words of text that give it away as German: words with umlauts or sharp s, and whole words (with
// case) that the program's German texts use and English does not. Empty for a text an English reader can
// read.
[[nodiscard]] QStringList germanWordsIn(const QString &text);

} // namespace harness
