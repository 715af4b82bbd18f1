#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Fish-eye lens.
class FishEye : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(FishEye)

public:
    FishEye();

    // Bulge, -1 to 1: negative inward, positive outward.
    Bounded<double> deviation{"deviation", -0.04, -1.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
