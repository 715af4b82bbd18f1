#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Burnt colours.
class ColorMixBurn : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(ColorMixBurn)

public:
    ColorMixBurn();

    // Strength, 0 to 1.
    Bounded<double> strength{"strength", 1.0, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
