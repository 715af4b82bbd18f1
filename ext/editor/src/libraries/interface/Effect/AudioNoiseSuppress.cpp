#include "interface/Effect/AudioNoiseSuppress.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void AudioNoiseSuppress::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<AudioFilter>(this) & levelPercent;
}

SERIALIZE_DEFINE(AudioNoiseSuppress, "Effect::AudioNoiseSuppress")

AudioNoiseSuppress::AudioNoiseSuppress() : AudioFilter(Id::NoiseSuppress, Group::GroupAudioNoiseReduction) {
    tag = "effect_noisesuppress";
}

}  // namespace Effect
