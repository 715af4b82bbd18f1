#include "interface/Effect/Opacity.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Opacity::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & opacity;
}

SERIALIZE_DEFINE(Opacity, "Effect::Opacity")

Opacity::Opacity() : VideoEffect(Id::Opacity, Id::Opacity) {
    tag = "effect_opacity";
}

}  // namespace Effect
