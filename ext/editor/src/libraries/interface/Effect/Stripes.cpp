#include "interface/Effect/Stripes.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Stripes::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & count & deep;
}

SERIALIZE_DEFINE(Stripes, "Effect::Stripes")

Stripes::Stripes() : VideoEffect(Id::Stripes, Id::Stripes) {
    tag = "effect_stripes";
}

}  // namespace Effect
