#pragma once

class Fader;

// Screen readers know a fader as a slider: named as the host names it, with its value and its range, and a
// value set through them is taken as one the user set with the keyboard, so it reaches the host by the same
// events and a disabled fader refuses it.
namespace controls {

// Makes every Fader known to screen readers that way; each fader calls it as it is made.
void installFaderAccessibility();

// Tells screen readers that the fader shows another value.
void announceFaderValue(Fader &fader);

} // namespace controls
