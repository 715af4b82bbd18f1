#include "interface/Effect/HalfTone.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void HalfTone::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Name{"bkgnd"} & bkgnd & Name{"dtclr"} & dtclr & threshold &
        scale & angle;
}

SERIALIZE_DEFINE(HalfTone, "Effect::HalfTone")

HalfTone::HalfTone() : VideoEffect(Id::HalfTone, Id::HalfTone) {
    tag = "effect_halfTone";
}

}  // namespace Effect
