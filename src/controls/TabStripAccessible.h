#pragma once

class RegisterTab;

// Screen readers know a tab strip by the roles of the toolkit's own tab bar: a list of page tabs, each tab
// named by its caption, marked when it is the selected one, and with a press action that selects it as a
// click on its head does. RegisterTab paints its heads itself, so an accessible interface of its own tells
// them; the controls on the strip's pages follow the tabs as its further children.
namespace controls {

// Makes every RegisterTab known to screen readers that way; each strip calls it as it is made.
void installTabStripAccessibility();

// Tells screen readers that the strip's selection moved, and when the strip has the focus, that the
// focus went with it; a strip out of sight tells nothing.
void announceSelectedTab(RegisterTab &strip);
// Tells screen readers that the focus is on the selected tab, once the strip has taken it: the toolkit
// announces the strip as a whole.
void announceFocusedTab(RegisterTab &strip);

} // namespace controls
