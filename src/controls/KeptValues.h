#pragma once

class QWidget;

// The controls keep what they show. A text, value, choice, list row or check mark that reaches a control from
// anything but the program while no user may change that control is put back at once: while a run holds it
// (an accessibility tool sets the text of a disabled box, a press made before the hold clicks a check box
// after it), while a modal window or a box covers its window, and while a hold stands, a read-only box or
// list too, which takes no focus and so is not held, but which an accessibility tool can still write into. So
// a control and the record never disagree, and no later handler reads what the program never showed there.
namespace runs {

// Keeps the control (a line or multi-line box, a bar, a list box, a check box or option, a list and its check
// marks) to what the program shows in it, from now on; anything else is left as it is.
void keepShownValue(QWidget &control);

} // namespace runs
