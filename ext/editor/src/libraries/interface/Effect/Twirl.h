#pragma once

#include <interface/Effect/Bounded.h>
#include <interface/Effect/VideoEffect.h>

namespace Effect {

// A turning twirl.
class Twirl : public VideoEffect, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(Twirl)

public:
    Twirl();

    // Rotation at the start, -1 to 1.
    Bounded<double> startRotate{"startRotate", 0.0, -1.0, 1.0};

    // Rotation speed, -1 to 1.
    Bounded<double> speedRotate{"speedRotate", 0.1, -1.0, 1.0};

    // Twirl at the start, -1 to 1.
    Bounded<double> startTwirl{"startTwirl", 0.0, -1.0, 1.0};

    // Twirl speed, -1 to 1.
    Bounded<double> speedTwirl{"speedTwirl", 0.2, -1.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
