#include "interface/Effect/FlyingObjects.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void FlyingObjects::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & preset;
}

SERIALIZE_DEFINE(FlyingObjects, "Effect::FlyingObjects")

FlyingObjects::FlyingObjects() : VideoEffect(Id::FlyingObjects, Id::FlyingObjects) {
    tag = "effect_flying_objects";
}

}  // namespace Effect
