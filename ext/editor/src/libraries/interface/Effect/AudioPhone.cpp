#include "interface/Effect/AudioPhone.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void AudioPhone::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<AudioFilter>(this) & gainUp & gainDown & lBound & rBound;
}

SERIALIZE_DEFINE(AudioPhone, "Effect::AudioPhone")

AudioPhone::AudioPhone() : AudioFilter(Id::Phone, Group::GroupAudio) {
    tag = "effect_phone";
}

}  // namespace Effect
