#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Makes one colour transparent.
class ChromaKey : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(ChromaKey)

public:
    ChromaKey();

    // Key colour, ARGB.
    unsigned int color = 0xFF00C800u;

    // Hue tolerance in degrees, 0 to 360.
    Bounded<int> hueTolerance{"hueTolerance", 80, 0, 360};

    // Noise level, 0 to 255.
    Bounded<int> noiseLevel{"noiseLevel", 0, 0, 255};

    // Harshness of the key edge, 0 to 100.
    Bounded<int> harshness{"harshness", 1, 0, 100};

    // Transparency, 0 to 100.
    Bounded<int> transparency{"transparency", 10, 0, 100};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
