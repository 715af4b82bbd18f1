#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Scattered pixels.
class Diffuse : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Diffuse)

public:
    Diffuse();

    // Distance, 0 to 1.
    Bounded<double> level{"level", 0.05, 0.0, 1.0};

    // Probability, 0 to 1.
    Bounded<double> prob{"prob", 0.25, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
