#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// A swaying zoom.
class Vertigo : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Vertigo)

public:
    Vertigo();

    // Zoom, 0 to 1.
    Bounded<double> scale{"scale", 0.07, 0.0, 1.0};

    // Speed, 0 to 1.
    Bounded<double> speed{"speed", 0.05, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
