#include "interface/Effect/AudioEcho.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void AudioEcho::Echo::InteractionWithArchive(Archive& archive) {
    archive & delay & decay;
}

SERIALIZE_DEFINE_OPERATIONS(AudioEcho::Echo, "Effect::AudioEcho::Echo")

template <class Archive>
void AudioEcho::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<AudioFilter>(this) & gainIn & gainOut & Name{"echos"} & echos;
}

SERIALIZE_DEFINE(AudioEcho, "Effect::AudioEcho")

AudioEcho::AudioEcho() : AudioFilter(Id::Echo, Group::GroupAudio) {
    tag = "effect_echo";
}

void AudioEcho::Add(int delay, double decay) {
    Echo& echo = echos.emplace_back();
    echo.delay = delay;
    echo.decay = decay;
}

}  // namespace Effect
