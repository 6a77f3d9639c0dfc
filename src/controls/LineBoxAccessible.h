#pragma once

// What an assistive tool writes into a line box (a screen reader's or dictation tool's editable-text call, a
// text set as the box's value) comes in as an input method's text does: through the box's own input, so that
// the box's check of the code page, its filter and typing limit and the signal of an edit (textEdited, and
// an entry box's edit without a key) treat it as typed text, and the handler that takes the box's edits into
// the record takes it whichever way it came. The program's own filling of a box makes no such signal. A box
// that is disabled or read-only takes nothing from a tool, as it takes nothing from the keyboard. What a
// screen reader reads of a box is as the toolkit gives it: its text, masked where the box masks it.
namespace controls {

// Makes every line box the program ever makes (an editable list's edit field among them) known to tools that
// way, but those of the file dialog, which stay as the toolkit made them. Installed before the interfaces of
// line boxes that play another control (a bar's value box), which come first.
void installLineBoxAccessibility();

} // namespace controls
