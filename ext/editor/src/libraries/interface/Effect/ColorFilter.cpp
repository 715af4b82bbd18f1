#include "interface/Effect/ColorFilter.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void ColorFilter::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & preset;
}

SERIALIZE_DEFINE(ColorFilter, "Effect::ColorFilter")

ColorFilter::ColorFilter() : VideoEffect(Id::ColorFilter, Id::ColorFilter) {
    tag = "effect_colorFilter";
}

}  // namespace Effect
