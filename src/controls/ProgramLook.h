#pragma once

class QApplication;

namespace controls {

// What the program sets on the application before it builds its first window: the style that shares its
// drawings (SharedDrawingsStyle.h), drawing threads that stay (DrawingThreads.h), scroll bars without their
// own menu (QuietScrollBars.h), controls named by their tips (AccessibleNames.h), text boxes that hold only
// what the controller's code page holds (CodePageBoxes.h) and take what a tool writes into them as typed
// (LineBoxAccessible.h), and nothing beneath a modal window acting (RunGate.h). The tests and benchmarks set
// up their application the same way.
void setUpProgramLook(QApplication &application);

} // namespace controls
