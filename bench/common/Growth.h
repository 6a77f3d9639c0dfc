#pragma once

#include <vector>

// How a figure grows from one cycle to the next, over the samples taken after each cycle.
namespace bench {

struct Growth {
    // The least-squares slope through the samples (per cycle) and its standard error.
    double slope = 0;
    double slopeError = 0;
    // The differences from one sample to the next: their median and quartiles.
    double deltaMedian = 0;
    double deltaLowerQuartile = 0;
    double deltaUpperQuartile = 0;
};

// samples[0] is taken before the first counted cycle, samples[n] after the n-th; at least three.
[[nodiscard]] Growth growthOf(const std::vector<double> &samples);

} // namespace bench
