#include "interface/Effect/AudioRadio.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void AudioRadio::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<AudioFilter>(this) & gainUp & gainDown & lBound & rBound & crackleP & noise;
}

SERIALIZE_DEFINE(AudioRadio, "Effect::AudioRadio")

AudioRadio::AudioRadio() : AudioFilter(Id::Radio, Group::GroupAudio) {
    tag = "effect_radio";
}

}  // namespace Effect
