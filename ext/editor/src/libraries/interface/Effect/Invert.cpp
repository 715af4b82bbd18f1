#include "interface/Effect/Invert.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Invert::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this);
}

SERIALIZE_DEFINE(Invert, "Effect::Invert")

Invert::Invert() : VideoEffect(Id::Invert, Id::Invert) {
    tag = "effect_invert";
}

}  // namespace Effect
