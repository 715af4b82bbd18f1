#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Sharpens the picture.
class Sharpen : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Sharpen)

public:
    Sharpen();

    // Strength, 0 to 1.
    Bounded<double> level{"level", 0.0, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
