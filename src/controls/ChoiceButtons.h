#pragma once

class QAbstractButton;

// A row of buttons of which one is the chosen one (the monitor's source, a zone's input), shown by a mark of
// the page's own around it rather than by the button's look, which stays that of a plain button. Screen
// readers learn it all the same: each such button is checkable, and checked while it is the chosen one.
namespace controls {

// Makes the button one of such a row, not chosen; before a screen reader first asks for it (as it is made).
void makeChoiceButton(QAbstractButton &button);
// Says whether the button is the chosen one; a change is announced.
void setChosen(QAbstractButton &button, bool chosen);
[[nodiscard]] bool isChosen(const QAbstractButton &button);

// Makes the buttons of such rows known to screen readers that way.
void installChoiceButtonAccessibility();

} // namespace controls
