#include "interface/Effect/Crop.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void Crop::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Name{"transform"} & transform;
}

SERIALIZE_DEFINE(Crop, "Effect::Crop")

Crop::Crop() : VideoEffect(Id::Crop, Id::Crop) {
    tag = "effect_crop";
}

}  // namespace Effect
