#pragma once

#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Inverts the colours; no parameters.
class Invert : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Invert)

public:
    Invert();

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
