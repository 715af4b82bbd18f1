#pragma once

#include <algorithm>

namespace Composition {
class Range;
}

namespace Playback {

// Converts between whole-composition time and the time of a playback bound
// to a range (0 at the range's from, clamped to its length). Without a range
// both times are the same.
struct BoundTime {
    long long from = 0;
    long long to = 0;
    bool bound = false;

    long long full2bounded(long long t) const {
        return bound ? std::max(0LL, std::min(t - from, to - from)) : t;
    }
    long long bounded2full(long long t) const {
        return bound ? from + std::max(0LL, std::min(t, to - from)) : t;
    }
};

}  // namespace Playback
