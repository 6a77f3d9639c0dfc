#pragma once

#include <QString>

#include <array>
#include <span>

// The text table: every user-visible text that changes with the language, by number.
namespace modLanguage {

inline constexpr int LanguageTextLast = 1399;

// Numbers 1 to 482 are control texts, 500 to 859 messages, 1000 and up messages added since; all empty at
// program start.
extern std::array<QString, LanguageTextLast + 1> LanguageText;
// 0 for the built-in German, 1 to 5 for a column of Language.dat.
extern qint16 LanguageID;
// A copy of msg::ErrorCause, the possible causes shown when no controller answers.
extern QString ErrorCauseText;

void LoadLanguage(qint16 id);
// What kept the last LoadLanguage from reading the whole language file, as a message for the user that
// names the file (and the line that stopped it, or where the file was cut short); empty when it read the
// whole file or found none.
[[nodiscard]] QString LanguageLoadProblem();
// True for an id that the language file the last LoadLanguage read has no line for: the file stopped
// before it, was cut short, could not be read or never had that line. Its text was not given, which
// differs from a text the file leaves empty; such a text that is still empty shows the built-in German
// instead.
[[nodiscard]] bool LanguageTextMissing(int id);
// The report that the language file the last LoadLanguage read has no line for some of the texts ids: it
// names the file and the lowest of them. Empty when the file has a line for each of them or none was read.
[[nodiscard]] QString LanguageLinesMissing(std::span<const int> ids);
[[nodiscard]] QString GetLanguageField(const QString &line, int n);
[[nodiscard]] QString ReplaceCRLFMark(const QString &text);
void SetDefaultMessages(bool german);

} // namespace modLanguage
