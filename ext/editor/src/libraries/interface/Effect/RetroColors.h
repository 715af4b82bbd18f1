#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Old colours.
class RetroColors : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(RetroColors)

public:
    RetroColors();

    // 0 retro, 1 seventies, 2 grayscale, 3 sepia.
    Bounded<int> type{"type", 0, 0, 3};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
