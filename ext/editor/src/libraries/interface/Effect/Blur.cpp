#include "interface/Effect/Blur.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Blur::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & scale;
}

SERIALIZE_DEFINE(Blur, "Effect::Blur")

Blur::Blur() : VideoEffect(Id::Blur, Id::Blur) {
    tag = "effect_blur";
}

}  // namespace Effect
