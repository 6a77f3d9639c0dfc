#pragma once

class QWidget;

// What the gate of runs knows of the moment, for the parts of it that hold and keep controls.
namespace runs::detail {

// The code running now is the run's own: it runs at the depth of event serving where an in-place run began.
[[nodiscard]] bool runsOwnCode();
// The control lies in the window of a run that goes on in events (the LAN login), which shows what that run
// sets there.
[[nodiscard]] bool setByRunInEvents(const QWidget &control);
// A run holds controls, or a box waits for its answer.
[[nodiscard]] bool holdStands();

} // namespace runs::detail
