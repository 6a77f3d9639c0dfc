#pragma once

#include <cstring>

namespace bench {

// Whether the first argument asks for the usage text, so that asking never starts a measurement.
[[nodiscard]] inline bool asksForHelp(int argc, char **argv) {
    return argc > 1 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0);
}

} // namespace bench
