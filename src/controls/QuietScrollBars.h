#pragma once

class QCoreApplication;

// Qt gives every scroll bar a right-click menu of its own ("Scroll here", "Top", ...) that runs an event
// loop of its own until it closes. Opened at an event point of a run on the link, it would hold the run
// still for as long as it stays open, so the program's scroll bars do without it; dragging, clicking and
// the wheel scroll as before.
namespace controls {

// Takes the menu from every scroll bar of the application, those made later included (the list of a combo
// box that opens for the first time, an editor in a table).
void takeScrollBarMenusAway(QCoreApplication &application);

} // namespace controls
