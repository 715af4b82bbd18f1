#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Objects flying over the picture.
class FlyingObjects : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(FlyingObjects)

public:
    FlyingObjects();

    // Which objects, 0 to 15.
    Bounded<int> preset{"preset", 0, 0, 15};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
