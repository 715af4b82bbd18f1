#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Opacity of the clip.
class Opacity : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Opacity)

public:
    Opacity();

    // 0 transparent to 1 opaque.
    Bounded<double> opacity{"opacity", 1.0, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
