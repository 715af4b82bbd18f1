#include "interface/Effect/AudioEqualizer.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

#include <array>

namespace Effect {

using Serialize::Name;

namespace {

constexpr int kBands = 10;
constexpr std::array<int, kBands> frequencies{31, 63, 125, 250, 500, 1000, 2000, 4000, 8000, 16000};

struct PresetRow {
    const char* name;
    std::array<double, kBands> gains;
};

// Rows in the order of the Preset values.
constexpr std::array<PresetRow, AudioEqualizer::LastPreset + 1> presets{{
    {"Custom", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"Flat", {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"VoiceEnhance", {0, 0, 0, 3.5, 0, 0, 5, 0, 0, 0}},
    {"MusicEnhance", {0.75, 3.75, 7, 4.5, 3.75, 2.5, 5, 7, 8.5, 5.5}},
    {"Loudness", {6, 4, 0, 0, -2, 0, -1, -5, 5, 1}},
    {"HumReduction", {-20, -7.4, -4.5, 0, -1.2, 0, 0, -1, -0.5, -5}},
    {"BassBoost", {5, 4, 3, 2, 1, 0, 0, 0, 0, 0}},
    {"BassReduce", {-5, -4, -3, -2, -1, 0, 0, 0, 0, 0}},
    {"TrebleBoost", {0, 0, 0, 0, 0, 1, 2, 3, 4, 5}},
    {"TrebleReduce", {0, 0, 0, 0, 0, -1, -2, -3, -4, -5}},
    {"Acoustic", {5, 4, 3.5, 1, 2, 2, 3.5, 4, 3.5, 2}},
    {"Classical", {4.5, 3.5, 3, 2.5, -1.5, -1.5, 0, 2.5, 3, 4}},
    {"Dance", {3.5, 6.5, 4.75, 0, 1.5, 4, 4.75, 4.5, 4, 0}},
    {"Deep", {4.5, 3.5, 1.5, 0.5, 3, 2.75, 1.5, -2, -4, -4.5}},
    {"Electronic", {4, 3.5, 1.25, 0, -2, 2.75, 1, 1.25, 4, 4.75}},
    {"Hip-hop", {4.75, 4, 1.5, 3, -1.2, -1.2, 1.5, -1, 1.75, 3}},
    {"Jazz", {4, 3, 1.5, 1.75, -1.5, -1.5, 0, 1.5, 3, 4}},
    {"Latin", {4.5, 3, 0, 0, -1.5, -1.5, -1.5, 0, 3, 4.5}},
    {"Lounge", {-3, -1.5, -1, 1.5, 4, 2, 0, -1.5, 1.75, 1}},
    {"Piano", {3, 1.75, 0, 2, 3, 1.5, 3.25, 4.5, 2.75, 3.25}},
    {"Pop", {-1.5, -1.2, 0, 1.75, 4, 4, 1.75, 0, -1.2, -1.5}},
    {"RNB", {2.75, 7, 5.2, 1.5, -2, -1.5, 1.75, 2.25, 2.5, 4}},
    {"Rock", {4.75, 4, 3, 1.5, -0.5, -2, 0.5, 2, 3.5, 4.5}},
    {"SmallSpeakers", {5, 4.25, 3.5, 2.75, 1.25, 0, -1.5, -2.7, -3.5, -4.5}},
}};

bool isPreset(int value) {
    return value >= AudioEqualizer::Custom && value <= AudioEqualizer::LastPreset;
}

}  // namespace

template <class Archive>
void AudioEqualizer::BandEq::InteractionWithArchive(Archive& archive) {
    archive & centralFrequency & gain;
}

SERIALIZE_DEFINE_OPERATIONS(AudioEqualizer::BandEq, "Effect::AudioEqualizer::BandEq")

template <class Archive>
void AudioEqualizer::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<AudioFilter>(this) & Name{"multiband"} & multiband & preset;
}

SERIALIZE_DEFINE(AudioEqualizer, "Effect::AudioEqualizer")

AudioEqualizer::AudioEqualizer() : AudioFilter(Id::AudioEqualizer, Id::AudioEqualizer) {
    tag = "effect_audioequalizer";
}

AudioEqualizer AudioEqualizer::makePreset(Preset value) {
    AudioEqualizer equalizer;
    if (isPreset(value)) {
        const PresetRow& row = presets[static_cast<std::size_t>(value)];
        for (int band = 0; band < kBands; ++band) {
            BandEq& made = equalizer.multiband.emplace_back();
            made.centralFrequency = frequencies[static_cast<std::size_t>(band)];
            made.gain = row.gains[static_cast<std::size_t>(band)];
        }
    }
    equalizer.preset = value;
    return equalizer;
}

const char* AudioEqualizer::presetName(int value) {
    return presets[static_cast<std::size_t>(isPreset(value) ? value : Custom)].name;
}

}  // namespace Effect
