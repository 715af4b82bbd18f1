#include "interface/Effect/VHS.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void VHS::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & speed & shift & smoothness & relief;
}

SERIALIZE_DEFINE(VHS, "Effect::VHS")

VHS::VHS() : VideoEffect(Id::VHS, Id::VHS) {
    tag = "effect_vhs";
}

}  // namespace Effect
