#pragma once

#include <interface/Animation/StepRatio.h>

namespace Animation {

// Blends the values of two neighbouring keys of an envelope.
template <class T>
class ValueTypeInterpolator;

// Gain factors blend linearly.
template <>
class ValueTypeInterpolator<double> {
public:
    // The value at `step` on the line from (from, a) to (to, b); b, the
    // later key's value, where no ratio can be taken (see stepRatio).
    static double interpolate(double from, double to, double step, double a, double b) {
        const boost::optional<double> t = stepRatio(from, to, step);
        if (!t)
            return b;
        return (1 - *t) * a + *t * b;
    }
};

}  // namespace Animation
