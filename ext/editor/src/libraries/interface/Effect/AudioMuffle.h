#pragma once

#include <interface/Effect/AudioFilter.h>
#include <interface/Effect/Bounded.h>

namespace Effect {

// Muffled sound: a bell around one frequency.
// A clip carries one catalogue audio effect at most.
class AudioMuffle : public AudioFilter, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(AudioMuffle)

public:
    AudioMuffle();

    // Gain at the centre in decibels, 0 to 100.
    Bounded<int> gainUp{"gainUp", 10, 0, 100};

    // Cut away from it in decibels, 0 to 100.
    Bounded<int> gainDown{"gainDown", 50, 0, 100};

    // Centre in hertz, 1 to 48000.
    Bounded<int> mean{"mean", 1000, 1, 48000};

    // Width in octaves, 0.01 to 100.
    Bounded<double> dispersion{"dispersion", 1.0, 0.01, 100.0};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
