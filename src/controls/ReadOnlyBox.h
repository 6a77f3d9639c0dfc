#pragma once

class QLineEdit;

namespace readOnlyBox {

// Makes the box one the user reads but cannot type in, and shows it so: it takes no focus, so neither
// caret nor focus frame appears in it, and it has the window's background instead of an entry field's,
// as read-only boxes look on the desktop.
void apply(QLineEdit &box);

} // namespace readOnlyBox
