#pragma once

#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Fills the sides of a vertical video; no parameters.
class FixVertVideo : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(FixVertVideo)

public:
    FixVertVideo();

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
