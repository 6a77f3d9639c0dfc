#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace modLanguage {

// Gives the controls of the loaded window called windowName (exactly, with case) their texts: the built-in
// German ones when german is true, else LanguageText by number. First copies msg::ErrorCause into
// ErrorCauseText, then calls SetDefaultMessages(german), and last gives the window's added control texts
// (tooltips, titles) theirs from LanguageText; an entry whose control is missing or refuses its value is
// skipped. The maker's data and built-in passwords come from the settings in every language. The window is
// the top-level window of that object name; a name of no window changes no control.
void SetFormLanguage(const QString &windowName, bool german);

// The same for the window at hand, whose object name selects its entries. A window's load handler calls
// SetFormLanguage(*this, LanguageID == 0) once its controls exist.
void SetFormLanguage(QWidget &window, bool german);

// The form table's text of a control text id in the current language (the built-in German one while
// LanguageID is 0), for a control whose text a window sets again after its load; empty for an id the
// table does not have.
[[nodiscard]] QString FormText(int id);

// What the start tells the user about the language file that the last LoadLanguage read, in one message:
// what kept it from reading the whole file, else the first text the program shows (a control text of the
// form table or a message) that the file has no line for, which a copy cut at a line end lacks. Empty when
// the file gave every text or none was read.
[[nodiscard]] QString LanguageFileProblem();

// The entries of the window, in the form table and among the added control texts, that find no control of
// the right kind on it, as "name" or "name(index)". A window's tests use it to show that the window has
// every control its entries name.
[[nodiscard]] QStringList FormTextControlsMissing(const QWidget &window);

} // namespace modLanguage
