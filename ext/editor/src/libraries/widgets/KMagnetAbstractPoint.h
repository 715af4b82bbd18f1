#pragma once

// A point that a magnet snaps to.
class KMagnetAbstractPoint {
public:
    virtual ~KMagnetAbstractPoint() = default;
    virtual int position() const = 0;
};
