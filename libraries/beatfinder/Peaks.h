#pragma once

#include <beatfinder/BeatFinderExport.h>

#include <map>
#include <vector>

// Normalisation and peak picking of an onset curve; stateless, any thread.
namespace Peaks {

// In place: mean 0 and standard deviation 1 (population form); a curve
// whose deviation is exactly 0 is only shifted. Nothing for an empty curve.
BEATFINDER_EXPORT void normalise(std::vector<double>& v);

// The mean of v over [i - 3 width, i + width), the neighbourhood a relative
// peak at i stands out of; at least v[i] itself.
BEATFINDER_EXPORT double localMean(const std::vector<double>& v, int i, int width);

// Index to value of the peaks of v: an index is a peak when it holds the
// first largest value within `width` on either side and is not below the
// decaying level a = max(v[i], decayRate a + (1 - decayRate) v[i]), and
// then, relative, when it exceeds the mean of [i - 3 width, i + width) by
// more than `threshold` (the value is that excess), or, absolute, when it
// exceeds `threshold` (the value is 0). Peaks are at least width + 1 apart.
BEATFINDER_EXPORT std::map<int, double> findPeaks(const std::vector<double>& v, int width, double threshold,
                                                  double decayRate, bool isRelative);

}  // namespace Peaks
