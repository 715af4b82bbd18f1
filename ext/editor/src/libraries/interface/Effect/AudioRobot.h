#pragma once

#include <interface/Effect/AudioFilter.h>
#include <interface/Effect/Bounded.h>

namespace Effect {

// A robot voice.
// A clip carries one catalogue audio effect at most.
class AudioRobot : public AudioFilter, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(AudioRobot)

public:
    AudioRobot();

    // Strength, 0 to 1.
    Bounded<double> level{"level", 1.0, 0.0, 1.0};

    // Pitch factor, 0.25 to 4.
    Bounded<double> pitch{"pitch", 1.0, 0.25, 4.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
