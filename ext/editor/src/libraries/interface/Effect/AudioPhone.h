#pragma once

#include <interface/Effect/AudioFilter.h>
#include <interface/Effect/Bounded.h>

namespace Effect {

// Sounds through a telephone.
// A clip carries one catalogue audio effect at most.
class AudioPhone : public AudioFilter, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(AudioPhone)

public:
    AudioPhone();

    // Gain inside the band in decibels, 0 to 100.
    Bounded<int> gainUp{"gainUp", 10, 0, 100};

    // Cut outside the band in decibels, 0 to 100.
    Bounded<int> gainDown{"gainDown", 50, 0, 100};

    // Lower edge of the band in hertz, 1 to 48000.
    Bounded<int> lBound{"lBound", 100, 1, 48000};

    // Upper edge of the band in hertz, 1 to 48000.
    Bounded<int> rBound{"rBound", 1500, 1, 48000};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
