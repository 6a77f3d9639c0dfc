#pragma once

class EntryBox;

// Pastes into the box through its own right-click menu, as the user does. The box's window is active
// again afterwards, as a desktop leaves it when a pop-up menu closes.
void pasteFromBoxMenu(EntryBox *box);
