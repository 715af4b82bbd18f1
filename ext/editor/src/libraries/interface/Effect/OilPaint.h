#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Oil painting.
class OilPaint : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(OilPaint)

public:
    OilPaint();

    // Brush radius in pixels, 1 to 100.
    Bounded<int> radius{"radius", 5, 1, 100};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
