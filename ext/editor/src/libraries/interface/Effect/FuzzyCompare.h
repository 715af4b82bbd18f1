#pragma once

namespace Effect {

// Whether two parameters are equal up to the twelfth significant digit;
// values within 1e-12 of zero count as zero.
bool fuzzyEqual(double a, double b);

}  // namespace Effect
