#include "engine/effects/MatrixInverse.h"

#include <cmath>

namespace Korvel::FF {

std::optional<Proc::Matrix3x3> InverseOf(const Proc::Matrix3x3& m) {
    const double c11 = m.m22 * m.m33 - m.m23 * m.m32;
    const double c12 = m.m23 * m.m31 - m.m21 * m.m33;
    const double c13 = m.m21 * m.m32 - m.m22 * m.m31;
    const double det = m.m11 * c11 + m.m12 * c12 + m.m13 * c13;
    if (!std::isfinite(det) || std::abs(det) < 1e-12)
        return std::nullopt;
    const double k = 1.0 / det;
    Proc::Matrix3x3 inverse;
    inverse.m11 = c11 * k;
    inverse.m12 = (m.m13 * m.m32 - m.m12 * m.m33) * k;
    inverse.m13 = (m.m12 * m.m23 - m.m13 * m.m22) * k;
    inverse.m21 = c12 * k;
    inverse.m22 = (m.m11 * m.m33 - m.m13 * m.m31) * k;
    inverse.m23 = (m.m13 * m.m21 - m.m11 * m.m23) * k;
    inverse.m31 = c13 * k;
    inverse.m32 = (m.m12 * m.m31 - m.m11 * m.m32) * k;
    inverse.m33 = (m.m11 * m.m22 - m.m12 * m.m21) * k;
    return inverse;
}

}  // namespace Korvel::FF
