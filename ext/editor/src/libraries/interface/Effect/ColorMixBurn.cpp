#include "interface/Effect/ColorMixBurn.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void ColorMixBurn::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & strength;
}

SERIALIZE_DEFINE(ColorMixBurn, "Effect::ColorMixBurn")

ColorMixBurn::ColorMixBurn() : VideoEffect(Id::ColorMixBurn, Id::ColorMixBurn) {
    tag = "effect_colorMixBurn";
}

}  // namespace Effect
