#include "interface/Effect/ColorMixExchange.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void ColorMixExchange::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Name{"color"} & color;
}

SERIALIZE_DEFINE(ColorMixExchange, "Effect::ColorMixExchange")

ColorMixExchange::ColorMixExchange() : VideoEffect(Id::ColorMixExchange, Id::ColorMixExchange) {
    tag = "effect_colorMixExchange";
}

}  // namespace Effect
