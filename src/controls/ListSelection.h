#pragma once

class QCoreApplication;

// A list shows its choice highlighted, and the program reads its choice from the current row. The mouse, the
// keys and the program's own code move both together; an accessibility tool can select a row and leave the
// current row where it was, so that the list would highlight one row while the program means another. So a
// row selected alone becomes the current row, as a click makes it, where the list takes input (shown,
// enabled, not read-only); anywhere else (a list held by the gate, one on a hidden page) the selection stays
// as it was. A combo box's list is the combo box's (ComboBoxAccessible.h).
namespace controls {

// Keeps the choice of every list of the application that chooses one row, once it is polished.
void keepListSelectionsOnTheirChoice(QCoreApplication &application);

} // namespace controls
