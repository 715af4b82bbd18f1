#include "interface/Effect/LightLeaks.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void LightLeaks::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Presets;
}

SERIALIZE_DEFINE(LightLeaks, "Effect::LightLeaks")

LightLeaks::LightLeaks() : VideoEffect(Id::LightLeaks, Id::LightLeaks) {
    tag = "effect_lightLeaks";
}

}  // namespace Effect
