#include "interface/Effect/Erosion.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Erosion::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & radius & type;
}

SERIALIZE_DEFINE(Erosion, "Effect::Erosion")

Erosion::Erosion() : VideoEffect(Id::Erosion, Id::Erosion) {
    tag = "effect_errosion";
}

}  // namespace Effect
