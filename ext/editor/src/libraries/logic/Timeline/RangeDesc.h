#pragma once

namespace Timeline {

// Where a composition range lies: milliseconds on the timeline, its level
// and its z-value on that level.
struct RangeDesc {
    long long from = 0;
    long long to = 0;
    int level = 0;
    int zValue = 0;
};

}  // namespace Timeline
