#pragma once

// What the program holds in memory now, for the benchmarks that watch it grow.
namespace bench {

struct MemoryInUse {
    double residentKiB;
    // The resident part that no file backs: the heap, the stacks and the other private mappings.
    double anonymousKiB;
    // What the program's allocations hold, in every arena of the heap and mapped apart.
    double heapKiB;

    [[nodiscard]] static MemoryInUse now();
};

} // namespace bench
