#pragma once

#include <map>
#include <tuple>

namespace Media {
class OverlaySource;
}

namespace Composition {

// Where a title lies in the stack of titles: lower levels first, then lower
// z-values.
struct OverlayOrder {
    int level = 0;
    int zValue = 0;

    bool operator<(const OverlayOrder& other) const {
        return std::tie(level, zValue) < std::tie(other.level, other.zValue);
    }
};

// A title and its range on the composition's clock, milliseconds.
struct TimedOverlay {
    const Media::OverlaySource* overlay = nullptr;
    long long from = 0;
    long long to = 0;
};

// The titles a stream shows, bottom-most first; equal keys keep the order
// they were inserted in.
using UsedOverlays = std::multimap<OverlayOrder, TimedOverlay>;

}  // namespace Composition
