#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Blur of motion.
class MotionBlur : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(MotionBlur)

public:
    MotionBlur();

    // Strength, 0 to 1.
    Bounded<double> scale{"scale", 0.5, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
