#pragma once

namespace Transformation {
class Object;
}

namespace Envelope {

// Blends the keys of a transformation envelope. Only scale, rotation (the
// shorter way round) and translation of the matrices are blended, so shear,
// mirroring and perspective do not survive; opacities blend linearly and
// round half up.
class TransformationInterpolator {
public:
    // A new value at `step` between the keys (from, a) and (to, b); a copy of
    // b, the later key, where no ratio can be taken (both at one step).
    static ::Transformation::Object interpolate(double from, double to, double step,
                                                const ::Transformation::Object& a,
                                                const ::Transformation::Object& b);
};

}  // namespace Envelope
