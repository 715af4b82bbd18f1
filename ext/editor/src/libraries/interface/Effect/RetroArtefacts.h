#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Old film: shaking, vignetting, grain, scratches and a rolling frame.
class RetroArtefacts : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(RetroArtefacts)

public:
    RetroArtefacts();

    // Shakes the picture.
    bool shake = false;

    // Darkens the corners.
    bool vignetting = false;

    // Amount of grain, 0 to 100.
    Bounded<unsigned int> grain{"grain", 0u, 0u, 100u};

    // Amount of scratches, 0 to 100.
    Bounded<unsigned int> scratches{"scratches", 0u, 0u, 100u};

    // Amount of frame rolling, 0 to 100.
    Bounded<unsigned int> rollerTrack{"rollerTrack", 0u, 0u, 100u};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
