#include "interface/Effect/AudioReverberation.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

#include <vector>

namespace Effect {

using Serialize::Name;

namespace {

struct VoiceValues {
    int delay;
    double decay, speed, depth;
};

std::vector<VoiceValues> voicesOf(AudioReverberation::Preset preset) {
    switch (preset) {
    case AudioReverberation::Small:
        return {{100, 0.4, 0.25, 1.5}, {150, 0.4, 0.25, 2.5}};
    case AudioReverberation::Medium:
        return {{100, 0.3, 0.3, 1.3}, {130, 0.4, 0.25, 2.0}, {170, 0.32, 0.4, 2.3}};
    case AudioReverberation::Large:
        return {{30, 0.2, 0.2, 1.2}, {60, 0.3, 0.25, 1.5}, {90, 0.4, 0.35, 1.8}, {120, 0.5, 0.3, 2.0},
                {150, 0.6, 0.4, 2.5}};
    }
    return {{100, 0.4, 0.25, 2.0}};
}

}  // namespace

template <class Archive>
void AudioReverberation::Voice::InteractionWithArchive(Archive& archive) {
    archive & delay & decay & speed & depth;
}

SERIALIZE_DEFINE_OPERATIONS(AudioReverberation::Voice, "Effect::AudioReverberation::Voice")

template <class Archive>
void AudioReverberation::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<AudioFilter>(this) & gainIn & gainOut & Name{"voices"} & voices;
}

SERIALIZE_DEFINE(AudioReverberation, "Effect::AudioReverberation")

AudioReverberation::AudioReverberation() : AudioFilter(Id::Reverberation, Group::GroupAudio) {
    tag = "effect_reverberation";
}

void AudioReverberation::makePreset(Preset preset) {
    voices.clear();
    gainIn = 0.6;
    gainOut = 0.4;
    for (const VoiceValues& values : voicesOf(preset)) {
        Voice& voice = voices.emplace_back();
        voice.delay = values.delay;
        voice.decay = values.decay;
        voice.speed = values.speed;
        voice.depth = values.depth;
    }
}

}  // namespace Effect
