#pragma once

#include <interface/Effect/AudioFilter.h>
#include <interface/Effect/Bounded.h>

namespace Effect {

// Sounds through a radio.
// A clip carries one catalogue audio effect at most.
class AudioRadio : public AudioFilter, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(AudioRadio)

public:
    AudioRadio();

    // Gain inside the band in decibels, 0 to 100.
    Bounded<int> gainUp{"gainUp", 0, 0, 100};

    // Cut outside the band in decibels, 0 to 100.
    Bounded<int> gainDown{"gainDown", 0, 0, 100};

    // Lower edge of the band in hertz, 1 to 48000.
    Bounded<int> lBound{"lBound", 20, 1, 48000};

    // Upper edge of the band in hertz, 1 to 48000.
    Bounded<int> rBound{"rBound", 20000, 1, 48000};

    // Crackle, 0 to 100.
    Bounded<int> crackleP{"crackleP", 8, 0, 100};

    // Noise, 0 to 1.
    Bounded<double> noise{"noise", 0.05, 0.0, 1.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
