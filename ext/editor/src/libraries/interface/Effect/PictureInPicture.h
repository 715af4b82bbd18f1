#pragma once

#include <interface/Effect/VideoEffect.h>
#include <interface/Types/Transform.h>

namespace Effect {

// The clip's picture placed freely in the frame.
class PictureInPicture : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(PictureInPicture)

public:
    // Half the size, in the middle of the frame.
    PictureInPicture();

    // Placement of the picture in the frame.
    Types::Transform transform;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
