// Feeds every seed of one fuzz target once to its entry point, in the normal build and without libFuzzer,
// so that a reader change that breaks a seed fails the test suite before any fuzzing.
// Usage: <target>_replay TARGET SOURCE_DIR
#include "Seeds.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

// The input in a buffer of exactly its size, as libFuzzer hands it over, so that a sanitizer build sees a
// read past its end.
void feed(const QByteArray &input) {
    const auto size = size_t(input.size());
    const std::unique_ptr<uint8_t[]> exact(new uint8_t[size]);
    std::memcpy(exact.get(), input.constData(), size);
    (void)LLVMFuzzerTestOneInput(exact.get(), size);
}

} // namespace

int main(int argc, char **argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TARGET SOURCE_DIR\n", argv[0]);
        return 2;
    }
    const QByteArray target(argv[1]);
    int fed = 0;
    // libFuzzer starts every run with the empty input.
    std::printf("%s: the empty input\n", argv[1]);
    std::fflush(stdout);
    feed({});
    for (const fuzz::Seed &seed : fuzz::allSeeds(QString::fromLocal8Bit(argv[2]))) {
        if (seed.target != target)
            continue;
        // Said before the run, so that a seed that breaks an invariant and ends the process is named.
        std::printf("%s: seed-%s\n", argv[1], seed.name.constData());
        std::fflush(stdout);
        feed(seed.bytes);
        ++fed;
    }
    if (fed == 0) {
        std::fprintf(stderr, "%s has no seeds\n", argv[1]);
        return 1;
    }
    return 0;
}
