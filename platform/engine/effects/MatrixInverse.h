#pragma once

#include <engine/Matrix3x3.h>

#include <optional>

namespace Korvel::FF {

// The inverse of a placement matrix (row vectors: (x, y, 1) * m), or
// nothing for a matrix that flattens the plane.
std::optional<Proc::Matrix3x3> InverseOf(const Proc::Matrix3x3& m);

}  // namespace Korvel::FF
