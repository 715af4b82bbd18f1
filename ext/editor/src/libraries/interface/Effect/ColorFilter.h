#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Colour filter.
class ColorFilter : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(ColorFilter)

public:
    ColorFilter();

    // Filter, 0 to 35.
    Bounded<int> preset{"preset", 0, 0, 35};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
