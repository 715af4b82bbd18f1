#include "beatfinder/Peaks.h"

#include <algorithm>
#include <cmath>

namespace Peaks {

void normalise(std::vector<double>& v) {
    if (v.empty())
        return;
    double sum = 0;
    double squares = 0;
    for (double x : v) {
        sum += x;
        squares += x * x;
    }
    const double n = static_cast<double>(v.size());
    const double mean = sum / n;
    double deviation = std::sqrt((squares - sum * mean) / n);
    // Rounding can leave a tiny negative variance for a flat curve.
    if (deviation == 0 || std::isnan(deviation))
        deviation = 1;
    for (double& x : v)
        x = (x - mean) / deviation;
}

double localMean(const std::vector<double>& v, int i, int width) {
    const int n = static_cast<int>(v.size());
    const int lo = std::max(0, i - 3 * width);
    // At least the index itself, also for a width of 0.
    const int hi = std::max(std::min(n, i + width), lo + 1);
    double sum = 0;
    for (int k = lo; k < hi; ++k)
        sum += v[k];
    return sum / (hi - lo);
}

std::map<int, double> findPeaks(const std::vector<double>& v, int width, double threshold, double decayRate,
                                bool isRelative) {
    std::map<int, double> peaks;
    if (v.empty())
        return peaks;
    const int n = static_cast<int>(v.size());
    double level = v[0];
    for (int i = 0; i < n; ++i) {
        level = std::max(v[i], decayRate * level + (1 - decayRate) * v[i]);
        const int from = std::max(0, i - width);
        const int to = std::min(n, i + width + 1);
        int top = from;
        for (int k = from + 1; k < to; ++k)
            if (v[k] > v[top])
                top = k;
        if (top != i || level > v[i])
            continue;
        if (isRelative) {
            const double mean = localMean(v, i, width);
            if (v[i] > mean + threshold)
                peaks[i] = v[i] - mean;
        } else if (v[i] > threshold) {
            peaks[i] = 0;
        }
    }
    return peaks;
}

}  // namespace Peaks
