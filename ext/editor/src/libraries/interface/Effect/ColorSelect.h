#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Keeps one colour and greys the rest.
class ColorSelect : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(ColorSelect)

public:
    ColorSelect();

    // Kept colour, ARGB.
    unsigned int color = 0xFF00C800u;

    // Hue tolerance in degrees, 0 to 360.
    Bounded<int> hueTolerance{"hueTolerance", 80, 0, 360};

    // Noise level, 0 to 255.
    Bounded<int> noiseLevel{"noiseLevel", 0, 0, 255};

    // Harshness, 0 to 100.
    Bounded<int> harshness{"harshness", 3, 0, 100};

    // Transparency, 0 to 100.
    Bounded<int> transparency{"transparency", 10, 0, 100};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
