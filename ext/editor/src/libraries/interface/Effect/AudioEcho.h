#pragma once

#include <interface/Effect/AudioFilter.h>
#include <interface/Effect/Bounded.h>

#include <deque>

namespace Effect {

// Echoes of the sound. A clip carries one catalogue audio effect at most.
class AudioEcho : public AudioFilter, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(AudioEcho)

public:
    // One echo; read only as an entry of "echos".
    class Echo : public Serialize::ISerializable {
        SERIALIZE_DECLARE_OPERATIONS

    public:
        // Milliseconds, 0 to 90000.
        Bounded<int> delay{"delay", 0, 0, 90000};
        // 0 to 1.
        Bounded<double> decay{"decay", 0.5, 0.0, 1.0};

    private:
        template <class Archive>
        void InteractionWithArchive(Archive& archive);
    };

    AudioEcho();

    // Appends an echo, its values brought into their ranges.
    void Add(int delay, double decay);

    // Input gain, 0 to 1.
    Bounded<double> gainIn{"gainIn", 1.0, 0.0, 1.0};
    // Output gain, 0 to 1.
    Bounded<double> gainOut{"gainOut", 1.0, 0.0, 1.0};
    std::deque<Echo> echos;

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
