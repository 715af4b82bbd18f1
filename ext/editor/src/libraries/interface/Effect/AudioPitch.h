#pragma once

#include <interface/Effect/AudioFilter.h>
#include <interface/Effect/Bounded.h>

namespace Effect {

// Changes the pitch.
// A clip carries one catalogue audio effect at most.
class AudioPitch : public AudioFilter, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(AudioPitch)

public:
    AudioPitch();

    // Factor, 0.25 to 4.
    Bounded<double> pitch{"pitch", 1.0, 0.25, 4.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
