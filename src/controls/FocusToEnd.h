#pragma once

class QWidget;

namespace modHelp {

// Gives the text box the keyboard focus and puts its text cursor at the end, as one press of the End
// key does (in a multi-line box: the end of the current line).
void FocusToEnd(QWidget *textBox);

} // namespace modHelp
