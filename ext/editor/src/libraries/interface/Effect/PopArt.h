#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Pop-art tiles.
class PopArt : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(PopArt)

public:
    PopArt();

    // 0 to 3: 4, 9, 16 or 25 tiles.
    Bounded<int> preset{"preset", 0, 0, 3};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
