#pragma once

#include <interface/Effect/AudioFilter.h>
#include <interface/Effect/Bounded.h>

namespace Effect {

// Noise suppression.
class AudioNoiseSuppress : public AudioFilter, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(AudioNoiseSuppress)

public:
    AudioNoiseSuppress();

    // Strength in percent, 0 to 100.
    Bounded<int> levelPercent{"levelPercent", 50, 0, 100};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
