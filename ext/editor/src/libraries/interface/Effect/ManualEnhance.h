#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Manual colour correction.
class ManualEnhance : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(ManualEnhance)

public:
    ManualEnhance();

    // Gamma factor, 0.1 to 10.
    Bounded<double> gamma{"gamma", 1.0, 0.1, 10.0};

    // Highlights, -100 to 100.
    Bounded<int> highlights{"highlights", 0, -100, 100};

    // Shadows, -100 to 100.
    Bounded<int> shadows{"shadows", 0, -100, 100};

    // Brightness, -100 to 100.
    Bounded<int> brightness{"brightness", 0, -100, 100};

    // Contrast, -100 to 100.
    Bounded<int> contrast{"contrast", 0, -100, 100};

    // Saturation factor, 0 to 4.
    Bounded<double> saturation{"saturation", 1.0, 0.0, 4.0};

    // Hue shift in degrees, -360 to 360.
    Bounded<int> hue{"hue", 0, -360, 360};

    // Colour temperature shift, -100 to 100.
    Bounded<int> temperature{"temperature", 0, -100, 100};

    // Tint shift, -100 to 100.
    Bounded<int> tint{"tint", 0, -100, 100};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
