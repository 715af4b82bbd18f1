#pragma once

#include <cstdint>

namespace Transition {

// The transition styles of a slideshow. Stored in slideshow archives as
// numbers, so the values never change.
enum TransitionsPack : std::int32_t {
    NoTransition = 0,
    Crossfades = 1,
    Random = 2,
    SimpleTransitions = 3,
    GeometricTransitions = 4,
    ArtisticTransitions = 5,
};

}  // namespace Transition
