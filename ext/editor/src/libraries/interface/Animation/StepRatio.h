#pragma once

#include <boost/optional.hpp>

#include <cmath>

namespace Animation {

// Where `step` lies between two key steps: 0 at `from`, 1 at `to`. None when
// that is no finite number: both keys at one step (0 / 0), a step that is not
// a number, or keys too close to tell apart.
inline boost::optional<double> stepRatio(double from, double to, double step) {
    const double ratio = (step - from) / (to - from);
    if (!std::isfinite(ratio))
        return boost::none;
    return ratio;
}

}  // namespace Animation
