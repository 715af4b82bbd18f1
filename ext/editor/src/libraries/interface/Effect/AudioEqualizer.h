#pragma once

#include <interface/Effect/AudioFilter.h>
#include <interface/Effect/Bounded.h>

#include <deque>

namespace Effect {

// The equalizer of the audio tools: bands of a preset or of the user's own.
class AudioEqualizer : public AudioFilter, public virtual Serialize::ISerializable {
    SERIALIZE_DECLARE(AudioEqualizer)

public:
    // One band; written only by value inside "multiband".
    class BandEq : public Serialize::ISerializable {
        SERIALIZE_DECLARE_OPERATIONS

    public:
        // Hertz, 0 to 48000.
        Bounded<int> centralFrequency{"centralFrequency", 0, 0, 48000};
        // Decibels, -30 to 30.
        Bounded<double> gain{"gain", 0.0, -30.0, 30.0};

    private:
        template <class Archive>
        void InteractionWithArchive(Archive& archive);
    };

    // The built-in presets; the usage statistics report them by presetName().
    enum Preset : int {
        Custom,
        Flat,
        VoiceEnhance,
        MusicEnhance,
        Loudness,
        HumReduction,
        BassBoost,
        BassReduce,
        TrebleBoost,
        TrebleReduce,
        Acoustic,
        Classical,
        Dance,
        Deep,
        Electronic,
        HipHop,
        Jazz,
        Latin,
        Lounge,
        Piano,
        Pop,
        RNB,
        Rock,
        SmallSpeakers,
        LastPreset = SmallSpeakers
    };

    // "Flat", without bands.
    AudioEqualizer();

    // The ten bands from 31 to 16000 Hz with the preset's gains; a value
    // that is no preset gives no bands (and the "preset" of the range's end).
    static AudioEqualizer makePreset(Preset preset);
    // The preset's name, such as "Hip-hop"; "Custom" for a value that is no preset.
    static const char* presetName(int preset);

    // The bands, in the order in which they were made.
    std::deque<BandEq> multiband;
    // The preset that the bands came from, 0 ("Custom") to 23.
    Bounded<int> preset{"preset", Flat, Custom, LastPreset};

private:
    template <class Archive>
    void InteractionWithArchive(Archive& archive);
};

}  // namespace Effect
