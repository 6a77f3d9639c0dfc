#pragma once

class QComboBox;
class QLineEdit;
class QWidget;

namespace readOnlyBox {

// Makes the box one the user reads but cannot type in, and shows it so: it takes no focus, so neither
// caret nor focus frame appears in it, and it has the window's background instead of an entry field's,
// as read-only boxes look on the desktop.
void apply(QLineEdit &box);

// Makes the list one that code sets and the user only reads: it shows its current entry as a read-only
// box shows its text, without a drop-down button, and takes neither focus nor clicks. Its entries stay,
// for the code that walks and selects them.
void apply(QComboBox &list);

// A box or list the user only reads: one made so here, or a text box set read-only. Nothing from outside may
// change what it shows, not even an accessibility tool, which Qt lets write into a read-only box.
[[nodiscard]] bool isReadOnly(const QWidget &control);

} // namespace readOnlyBox
