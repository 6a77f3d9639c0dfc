#pragma once

class QWidget;

// Qt (6.4) makes a new accessible object for an item of a tree view each time a screen reader asks for
// one, and keeps every one of them in its cache for the rest of the program, long after the view has gone:
// a screen reader that walks a file dialog in detail view leaves hundreds behind at each opening.
namespace controls {

// Deletes the accessible objects that Qt made for the items and column heads of the tree views in
// `window`; for a window that is about to go.
void releaseTreeItemAccessibles(const QWidget &window);

} // namespace controls
