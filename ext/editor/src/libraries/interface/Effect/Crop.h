#pragma once

#include <interface/Effect/VideoEffect.h>
#include <interface/Types/Transform.h>

namespace Effect {

// The part of the frame that the clip keeps.
class Crop : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Crop)

public:
    Crop();

    // The crop as a transform of the frame; the identity keeps it whole.
    Types::Transform transform;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
