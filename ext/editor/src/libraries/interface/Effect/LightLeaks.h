#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Light leaks.
class LightLeaks : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(LightLeaks)

public:
    LightLeaks();

    // Leak, 0 to 15.
    Bounded<int> Presets{"Presets", 0, 0, 15};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
