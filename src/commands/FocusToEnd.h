#pragma once

class QLineEdit;

namespace modHelp {

// Gives the text box the keyboard focus with the caret behind its last character.
void FocusToEnd(QLineEdit &box);

} // namespace modHelp
