#include "interface/Effect/Diffuse.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Diffuse::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & level & prob;
}

SERIALIZE_DEFINE(Diffuse, "Effect::Diffuse")

Diffuse::Diffuse() : VideoEffect(Id::Diffuse, Id::Diffuse) {
    tag = "effect_diffuse";
}

}  // namespace Effect
