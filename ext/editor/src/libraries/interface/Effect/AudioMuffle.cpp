#include "interface/Effect/AudioMuffle.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void AudioMuffle::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<AudioFilter>(this) & gainUp & gainDown & mean & dispersion;
}

SERIALIZE_DEFINE(AudioMuffle, "Effect::AudioMuffle")

AudioMuffle::AudioMuffle() : AudioFilter(Id::Muffle, Group::GroupAudio) {
    tag = "effect_muffle";
}

}  // namespace Effect
