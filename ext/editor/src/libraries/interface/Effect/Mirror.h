#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Mirrors one half of the picture onto the other.
class Mirror : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Mirror)

public:
    Mirror();

    // Mirroring across the vertical axis, 0 to 2.
    Bounded<int> vertical{"vertical", 0, 0, 2};

    // Mirroring across the horizontal axis, 0 to 2.
    Bounded<int> horizontal{"horizontal", 0, 0, 2};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
