#pragma once

namespace platform {

// A run's replies, records and redrawn pages are freed by its end, but the allocator keeps the pages they
// held in its heap and does not always fit the next run's into them: over a day of searches and reads the
// program grew by hundreds of kilobytes a run while what it held stayed the same. Called once a run has
// ended, it gives the pages that hold nothing back to the system.
void returnFreedMemory();

} // namespace platform
