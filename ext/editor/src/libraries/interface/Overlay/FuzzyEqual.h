#pragma once

#include <QtCore/QtGlobal>

namespace Overlay::details {

// Equal when both lie within 1e-12 of zero, or when they differ by at most
// 1e-12 of the smaller magnitude.
inline bool fuzzyEqual(double a, double b) {
    return (qFuzzyIsNull(a) && qFuzzyIsNull(b)) || qFuzzyCompare(a, b);
}

}  // namespace Overlay::details
