#pragma once

class QCoreApplication;
class QLineEdit;
class QString;
class QWidget;

// What the user writes into a text box goes to the controller or into the program's files, one Windows-1252
// byte a character, so no text box holds a character the code page cannot hold. Typed, pasted, dropped or
// composed by an input method, such a character is not taken; set by an accessibility tool, or put in by
// anything else, it is put back at once. The box keeps the text it had, and a message names the characters
// and their codes (a disabled box, which takes no input, refuses without a word).
namespace controls {

// Gives every text box of the application the check once it is polished, before it is first shown: every
// line box (the edit field of an editable list among them) and multi-line box the program ever makes, but
// those of the file dialog, whose names are the file system's.
void keepTextBoxesInCodePage(QCoreApplication &application);

// Shows a text the program holds in the box as it is, a character outside the code page included (a list
// shows what its host gave it); what comes into the box afterwards is checked as ever.
void showProgramText(QLineEdit &box, const QString &text);

// Whether the widget is a part of a file dialog, whose boxes hold the file system's names and stay as the
// toolkit made them.
[[nodiscard]] bool inFileDialog(const QWidget &widget);

} // namespace controls
