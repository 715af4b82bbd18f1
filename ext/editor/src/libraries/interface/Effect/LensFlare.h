#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Lens flare.
class LensFlare : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(LensFlare)

public:
    LensFlare();

    // Flare, 0 to 7 (4 and 5 are no preset).
    Bounded<int> Presets{"Presets", 0, 0, 7};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
