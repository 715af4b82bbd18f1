#include "interface/Effect/LensFlare.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void LensFlare::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Presets;
}

SERIALIZE_DEFINE(LensFlare, "Effect::LensFlare")

LensFlare::LensFlare() : VideoEffect(Id::LensFlare, Id::LensFlare) {
    tag = "effect_lensFlare";
}

}  // namespace Effect
