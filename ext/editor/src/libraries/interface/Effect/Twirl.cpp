#include "interface/Effect/Twirl.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Twirl::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & startRotate & speedRotate & startTwirl & speedTwirl;
}

SERIALIZE_DEFINE(Twirl, "Effect::Twirl")

Twirl::Twirl() : VideoEffect(Id::Twirl, Id::Twirl) {
    tag = "effect_twirl";
}

}  // namespace Effect
