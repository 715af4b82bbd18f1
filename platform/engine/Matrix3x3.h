#pragma once

namespace Korvel::Proc {

// A 3x3 matrix of the engine's transform effects, in the row-vector
// convention: m31 and m32 are the translation. The identity by default.
struct Matrix3x3 {
    double m11 = 1, m12 = 0, m13 = 0;
    double m21 = 0, m22 = 1, m23 = 0;
    double m31 = 0, m32 = 0, m33 = 1;
};

}  // namespace Korvel::Proc
