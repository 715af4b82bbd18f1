#include "interface/Effect/FuzzyCompare.h"

#include <algorithm>
#include <cmath>

namespace Effect {

bool fuzzyEqual(double a, double b) {
    constexpr double zero = 1e-12;
    if (std::abs(a) <= zero && std::abs(b) <= zero)
        return true;
    return std::abs(a - b) * 1e12 <= std::min(std::abs(a), std::abs(b));
}

}  // namespace Effect
