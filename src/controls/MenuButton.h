#pragma once

class QAbstractButton;
class QString;

// A button that opens a menu of choices and shows the choice made beside it rather than on itself (the learn
// mode of an IR slot). Screen readers learn it as a menu button whose value is that choice.
namespace controls {

// Makes the button one of these, with no choice yet; as it is made, before anything else is set on it.
void makeMenuButton(QAbstractButton &button);
// The choice the button stands for now.
void setMenuButtonValue(QAbstractButton &button, const QString &value);

// Makes such buttons known to screen readers that way.
void installMenuButtonAccessibility();

} // namespace controls
