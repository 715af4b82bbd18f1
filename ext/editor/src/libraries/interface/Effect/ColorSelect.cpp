#include "interface/Effect/ColorSelect.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void ColorSelect::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Name{"color"} & color & hueTolerance & noiseLevel &
        harshness & transparency;
}

SERIALIZE_DEFINE(ColorSelect, "Effect::ColorSelect")

ColorSelect::ColorSelect() : VideoEffect(Id::ColorSelect, Id::ColorSelect) {
    tag = "effect_colorSelect";
}

}  // namespace Effect
