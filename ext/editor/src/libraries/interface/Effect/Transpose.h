#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Rotation by quarter turns.
class Transpose : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Transpose)

public:
    Transpose();

    // Degrees: 0, 90, 180 or 270.
    Bounded<int> angle{"angle", 0, 0, 270, 90};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
