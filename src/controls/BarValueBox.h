#pragma once

class QAbstractSlider;
class QLineEdit;

// A read-only box that shows the value of a scroll bar beside it, which alone changes the value (a part of
// an address), is the pair's one place for the keyboard and for screen readers, as the edit field of a spin
// box is: Tab stops at the box (a click on it still leaves the focus where it was), its arrow, page, Home and
// End keys move the bar as on the bar itself, and the bar hands the focus to it. A screen reader learns the
// box as a spin box, named by the label that names it, with the bar's value and range, and hears each change
// of the value.
namespace controls {

// Makes the box read-only (readOnlyBox::apply) and the bar's keyboard; as the box is made, before anything
// else is set on it.
void makeBarValueBox(QLineEdit &box, QAbstractSlider &bar);

// Makes such boxes known to screen readers that way.
void installBarValueBoxAccessibility();

} // namespace controls
