#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Fewer colours.
class Posterize : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Posterize)

public:
    Posterize();

    // Colours per channel, 2 to 256.
    Bounded<int> colorsNumber{"colorsNumber", 5, 2, 256};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
