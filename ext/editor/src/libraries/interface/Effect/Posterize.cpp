#include "interface/Effect/Posterize.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Posterize::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & colorsNumber;
}

SERIALIZE_DEFINE(Posterize, "Effect::Posterize")

Posterize::Posterize() : VideoEffect(Id::Posterize, Id::Posterize) {
    tag = "effect_posterize";
}

}  // namespace Effect
