#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Glass tiles.
class GlassMosaic : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(GlassMosaic)

public:
    GlassMosaic();

    // Angle, -1 to 1.
    Bounded<double> angle{"angle", 0.5, -1.0, 1.0};

    // Curvature, 0 to 1.
    Bounded<double> curve{"curve", 0.1, 0.0, 1.0};

    // Tile width as a fraction of the frame, 0.001 to 1.
    Bounded<double> repeatsh{"repeatsh", 0.25, 0.001, 1.0};

    // Tile height as a fraction of the frame, 0.001 to 1.
    Bounded<double> repeatsv{"repeatsv", 0.25, 0.001, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
