#pragma once

#include <interface/Effect/VideoEffect.h>

namespace Effect {

// A picture-in-picture effect without parameters.
class Cutaway : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Cutaway)

public:
    Cutaway();

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
