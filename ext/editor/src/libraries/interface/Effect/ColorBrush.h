#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Brush strokes.
class ColorBrush : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(ColorBrush)

public:
    ColorBrush();

    // 0 sketch, 1 underpainting.
    Bounded<int> pType{"pType", 0, 0, 1};

    // Stroke angle in degrees, -360 to 360.
    Bounded<int> angle{"angle", 45, -360, 360};

    // Stroke size, 1 to 100.
    Bounded<int> size{"size", 10, 1, 100};

    // Roughness, 0 to 100.
    Bounded<int> rough{"rough", 10, 0, 100};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
