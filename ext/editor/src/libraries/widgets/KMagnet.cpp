#include "KMagnet.h"

#include "KMagnetAbstractPoint.h"

#include <cstdlib>

KMagnet::KMagnet(int position) : position_(position) {}

void KMagnet::attachPoint(KMagnetAbstractPoint* point, const Magnetism& magnetism) {
    points_[point] = magnetism;
}

void KMagnet::detachPoint(KMagnetAbstractPoint* point) {
    points_.erase(point);
}

int KMagnet::moveTo(int target) {
    const int p0 = position_;
    for (const auto& [point, m] : points_) {
        const int p = point->position();
        int capture = 0;
        if (target > p0)
            capture = p > p0 ? m.attractIncreasing : m.holdIncreasing;
        else if (target < p0)
            capture = p < p0 ? m.attractDecreasing : m.holdDecreasing;
        if (std::llabs(static_cast<long long>(p) - target) <= capture) {
            position_ = p;
            return p;
        }
    }
    position_ = target;
    return target;
}
