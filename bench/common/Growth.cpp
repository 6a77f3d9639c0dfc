/*
 * Measures how a series of samples grows per cycle. A least-squares line through the (index,
 * sample) pairs gives the slope and its standard error. The sorted differences between
 * neighbouring samples give the median and quartiles, each read by linear interpolation. Fewer
 * than three samples give all zeros.
 */
#include "Growth.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

// The value at share (0 to 1) of the sorted values, between the two nearest where it falls between them.
double quantile(const std::vector<double> &sorted, double share) {
    // For example, 4 deltas at share 0.5 give at = 1.5, so the result lies halfway between
    // sorted[1] and sorted[2].
    const double at = share * double(sorted.size() - 1);
    const auto below = size_t(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - double(below)) * (sorted[above] - sorted[below]);
}

} // namespace

Growth growthOf(const std::vector<double> &samples) {
    Growth growth;
    const size_t n = samples.size();
    // The standard error divides by n − 2, so at least three samples are needed for it to be
    // finite.
    if (n < 3)
        return growth;
    double meanX = 0;
    double meanY = 0;
    for (size_t x = 0; x < n; ++x) {
        meanX += double(x);
        meanY += samples[x];
    }
    meanX /= double(n);
    meanY /= double(n);
    double sxx = 0;
    double sxy = 0;
    for (size_t x = 0; x < n; ++x) {
        sxx += (double(x) - meanX) * (double(x) - meanX);
        sxy += (double(x) - meanX) * (samples[x] - meanY);
    }
    growth.slope = sxy / sxx;
    double residuals = 0;
    for (size_t x = 0; x < n; ++x) {
        const double fitted = meanY + growth.slope * (double(x) - meanX);
        residuals += (samples[x] - fitted) * (samples[x] - fitted);
    }
    // The residual variance over n − 2 degrees of freedom, divided by sxx, is the variance of the
    // slope.
    growth.slopeError = std::sqrt(residuals / double(n - 2) / sxx);

    std::vector<double> deltas;
    for (size_t x = 1; x < n; ++x)
        deltas.push_back(samples[x] - samples[x - 1]);
    std::sort(deltas.begin(), deltas.end());
    growth.deltaMedian = quantile(deltas, 0.5);
    growth.deltaLowerQuartile = quantile(deltas, 0.25);
    growth.deltaUpperQuartile = quantile(deltas, 0.75);
    return growth;
}

} // namespace bench
