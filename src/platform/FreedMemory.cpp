#include "platform/FreedMemory.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace platform {

namespace {

// The allocator's own starting value for both limits.
constexpr int largeBufferBytes = 128 * 1024;

} // namespace

void keepLargeBuffersApart() {
#if defined(__GLIBC__)
    (void)mallopt(M_MMAP_THRESHOLD, largeBufferBytes);
    (void)mallopt(M_TRIM_THRESHOLD, largeBufferBytes);
#endif
}

void giveFreedMemoryBack() {
#if defined(__GLIBC__)
    (void)malloc_trim(0);
#endif
}

} // namespace platform
