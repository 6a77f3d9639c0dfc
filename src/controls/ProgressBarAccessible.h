#pragma once

class ProgressBar;

// Screen readers know a progress bar as a progress bar: named by its tooltip, which says what goes on ("IR
// commands"), its position as its value within its range and, as text, the share done; and they hear each new
// position while the bar is shown.
namespace controls {

// Makes every ProgressBar known to screen readers that way; each bar calls it as it is made.
void installProgressBarAccessibility();

// Tells screen readers that the bar shows another position; nothing while the bar is hidden, which a
// reader does not hear of.
void announceProgressBarValue(ProgressBar &bar);

} // namespace controls
