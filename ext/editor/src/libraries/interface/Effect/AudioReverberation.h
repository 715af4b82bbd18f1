#pragma once

#include <interface/Effect/AudioFilter.h>
#include <interface/Effect/Bounded.h>

#include <deque>

namespace Effect {

// Reverberation made of delayed, modulated voices. A clip carries one
// catalogue audio effect at most.
class AudioReverberation : public AudioFilter, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(AudioReverberation)

public:
    // One voice; read only as an entry of "voices".
    class Voice : public Serialize::ISerializable {
        SERIALIZE_DECLARE_OPERATIONS

    public:
        // Milliseconds, 0 to 90000.
        Bounded<int> delay{"delay", 0, 0, 90000};
        // 0 to 1.
        Bounded<double> decay{"decay", 0.0, 0.0, 1.0};
        // Modulation speed in hertz, 0.01 to 10.
        Bounded<double> speed{"speed", 1.0, 0.01, 10.0};
        // Modulation depth in milliseconds, 0 to 10.
        Bounded<double> depth{"depth", 0.0, 0.0, 10.0};

    private:
        template <class Archive>
        void InteractionWithArchive(Archive& archive);
    };

    // The built-in voice sets; any other value is the default set.
    enum Preset : int { Small = 1, Medium = 2, Large = 3 };

    AudioReverberation();

    // Replaces the gains and the voices by those of the preset.
    void makePreset(Preset preset);

    // Input gain, 0 to 1.
    Bounded<double> gainIn{"gainIn", 0.6, 0.0, 1.0};
    // Output gain, 0 to 1.
    Bounded<double> gainOut{"gainOut", 0.4, 0.0, 1.0};
    std::deque<Voice> voices;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
