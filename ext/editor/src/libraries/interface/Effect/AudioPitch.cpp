#include "interface/Effect/AudioPitch.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void AudioPitch::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<AudioFilter>(this) & pitch;
}

SERIALIZE_DEFINE(AudioPitch, "Effect::AudioPitch")

AudioPitch::AudioPitch() : AudioFilter(Id::Pitch, Group::GroupAudio) {
    tag = "effect_pitch";
}

}  // namespace Effect
