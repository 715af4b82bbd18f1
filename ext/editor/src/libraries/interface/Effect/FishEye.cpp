#include "interface/Effect/FishEye.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void FishEye::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & deviation;
}

SERIALIZE_DEFINE(FishEye, "Effect::FishEye")

FishEye::FishEye() : VideoEffect(Id::FishEye, Id::FishEye) {
    tag = "effect_fishEye";
}

}  // namespace Effect
