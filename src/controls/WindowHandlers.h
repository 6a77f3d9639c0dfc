#pragma once

class QWidget;

namespace controls {

// Disconnects every signal of the window's controls from the window. A window's destructor calls it
// first: the base class then hides the window, which takes the focus from its controls, and a handler
// that ran on that would run on an object whose own part is already gone.
void disconnectControlHandlers(QWidget &window);

} // namespace controls
