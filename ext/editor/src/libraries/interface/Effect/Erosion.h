#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// Erosion or dilation.
class Erosion : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Erosion)

public:
    Erosion();

    // Radius as a fraction of the frame, 0 to 1.
    Bounded<double> radius{"radius", 0.01, 0.0, 1.0};

    // 0 erosion, 1 dilation.
    Bounded<int> type{"type", 0, 0, 1};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
