#include "interface/Effect/AudioRobot.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void AudioRobot::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<AudioFilter>(this) & level & pitch;
}

SERIALIZE_DEFINE(AudioRobot, "Effect::AudioRobot")

AudioRobot::AudioRobot() : AudioFilter(Id::Robot, Group::GroupAudio) {
    tag = "effect_robot";
}

}  // namespace Effect
