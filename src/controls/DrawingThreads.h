#pragma once

namespace controls {

// Qt scales pictures on the threads of the application's thread pool. A pool thread that idles for half a
// minute ends, and the next drawing starts a new one; each new thread leaves behind some 2 kB of what its
// event loop set up, never given back. With windows opened minutes apart over a day, that is memory lost
// with nearly every window. The pool's threads stay instead: at most one for each core, idle between
// drawings.
void keepDrawingThreads();

} // namespace controls
