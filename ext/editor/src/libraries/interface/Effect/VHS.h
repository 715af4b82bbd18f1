#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// A worn video tape.
class VHS : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(VHS)

public:
    VHS();

    // Speed, 0 to 1.
    Bounded<double> speed{"speed", 0.07, 0.0, 1.0};

    // Shift, 0 to 1.
    Bounded<double> shift{"shift", 0.05, 0.0, 1.0};

    // Smoothness, 0 to 1.
    Bounded<double> smoothness{"smoothness", 0.07, 0.0, 1.0};

    // Relief, 0 to 1.
    Bounded<double> relief{"relief", 0.05, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
