#pragma once

#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Flips the picture over either axis.
class Flip : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Flip)

public:
    Flip();

    // Upside down.
    bool vertical = false;

    // Left to right.
    bool horizontal = false;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
