#pragma once

#include <map>

class KMagnetAbstractPoint;

// Snaps a moving value to attached points. The magnet does not own its
// points; a point must be detached before it is destroyed.
class KMagnet {
public:
    // Capture distances in value units.
    struct Magnetism {
        int attractIncreasing = 0;  // a point above, approached from below
        int holdDecreasing = 0;     // a point above, left downwards
        int attractDecreasing = 0;  // a point below, approached from above
        int holdIncreasing = 0;     // a point below (or at), left upwards
    };

    explicit KMagnet(int position);

    // Adds the point, or replaces its distances when already attached.
    void attachPoint(KMagnetAbstractPoint* point, const Magnetism& magnetism);
    void detachPoint(KMagnetAbstractPoint* point);

    // The position that a move towards `target` ends at: the first point
    // that captures the target, or the target itself.
    int moveTo(int target);

    int position() const { return position_; }

private:
    int position_;
    std::map<KMagnetAbstractPoint*, Magnetism> points_;
};
