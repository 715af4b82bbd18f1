#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Vignette.
class VignetteFilter : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(VignetteFilter)

public:
    VignetteFilter();

    // Vignette, 0 to 8.
    Bounded<int> preset{"preset", 0, 0, 8};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
