#include "interface/Effect/ColorBrush.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void ColorBrush::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & pType & angle & size & rough;
}

SERIALIZE_DEFINE(ColorBrush, "Effect::ColorBrush")

ColorBrush::ColorBrush() : VideoEffect(Id::ColorBrush, Id::ColorBrush) {
    tag = "effect_colorBrush";
}

}  // namespace Effect
