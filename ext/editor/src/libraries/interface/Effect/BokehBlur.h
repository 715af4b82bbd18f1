#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Blur with shaped highlights.
class BokehBlur : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(BokehBlur)

public:
    BokehBlur();

    // Shape of the highlights, 0 to 8.
    Bounded<int> preset{"preset", 2, 0, 8};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
