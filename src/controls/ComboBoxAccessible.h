#pragma once

// On this platform the toolkit names a combo box after its current entry, whatever name it was given and
// whatever label names it: two lists that both show "Keine Wartezeit" sound alike, and none says what it
// chooses. Screen readers learn a combo box's name as for any other control (the name it was given, else
// the label that names it) and its entry as its value and as its text; a combo box without either keeps its
// entry as its name. Its list and edit field stay its children, the entry shown is the one selected in the
// list, a new entry is announced as the box's new text, and it opens its list when pressed.
namespace controls {

// Makes every combo box known to screen readers that way.
void installComboBoxAccessibility();

} // namespace controls
