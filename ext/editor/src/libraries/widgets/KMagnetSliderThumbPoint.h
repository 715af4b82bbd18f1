#pragma once

#include "KMagnetAbstractPoint.h"

class KSliderThumb;

// A magnet point at the current value of one slider thumb, which must
// outlive the point.
class KMagnetSliderThumbPoint : public KMagnetAbstractPoint {
public:
    explicit KMagnetSliderThumbPoint(const KSliderThumb* thumb) : thumb_(thumb) {}
    int position() const override;

private:
    const KSliderThumb* thumb_;
};
