#pragma once

// What the program's heap gives back to the system. A day's work frees far more than the program keeps:
// replies, records, redrawn pages, and with a screen reader asking, the accessible objects of every window
// it walked. The allocator keeps freed memory for reuse unless told otherwise, and over a day that showed
// as tens of kilobytes more resident memory a cycle of work while what the program held stayed the same.
namespace platform {

// From now on a large buffer (a picture scaled, a file or a language's texts read whole) has pages of its
// own that go back to the system when it is freed, and free space at the heap's top goes back as soon as
// it comes to more than that size. Without this the allocator raises both limits each time it frees a large
// buffer, and from then on keeps such buffers in the heap, where what is freed stays resident.
void keepLargeBuffersApart();

// Gives the pages of the heap that hold nothing back to the system: after a run, whose replies and records
// are freed by its end but whose pages the allocator does not always fit the next run's into.
void giveFreedMemoryBack();

} // namespace platform
