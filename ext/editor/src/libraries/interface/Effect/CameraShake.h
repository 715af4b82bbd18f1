#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// A shaking camera.
class CameraShake : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(CameraShake)

public:
    CameraShake();

    // Horizontal shift, 0 to 1.
    Bounded<double> shuft_x{"shuft_x", 0.0, 0.0, 1.0};

    // Vertical shift, 0 to 1.
    Bounded<double> shuft_y{"shuft_y", 0.0, 0.0, 1.0};

    // Rotation, 0 to 1.
    Bounded<double> rotate{"rotate", 0.0, 0.0, 1.0};

    // Frequency, 0 to 1.
    Bounded<double> frequency{"frequency", 0.0, 0.0, 1.0};

    // Persistence, 0 to 1.
    Bounded<double> persistence{"persistence", 0.0, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
