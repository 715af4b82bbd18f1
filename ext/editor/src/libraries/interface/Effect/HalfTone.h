#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Printed dots.
class HalfTone : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(HalfTone)

public:
    HalfTone();

    // Background colour, ARGB.
    unsigned int bkgnd = 0u;

    // Dot colour, ARGB.
    unsigned int dtclr = 0u;

    // Threshold, 0 to 1.
    Bounded<double> threshold{"threshold", 0.6, 0.0, 1.0};

    // Dot size as a fraction of the frame, 0.0001 to 1.
    Bounded<double> scale{"scale", 0.001, 0.0001, 1.0};

    // Angle of the dot grid in degrees, -360 to 360.
    Bounded<int> angle{"angle", 30, -360, 360};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
