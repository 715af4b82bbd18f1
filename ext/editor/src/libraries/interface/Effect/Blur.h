#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Gaussian blur.
class Blur : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Blur)

public:
    Blur();

    // Radius as a fraction of the frame, 0 to 1.
    Bounded<double> scale{"scale", 0.0, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
