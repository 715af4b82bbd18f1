#include "interface/Effect/BokehBlur.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void BokehBlur::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & preset;
}

SERIALIZE_DEFINE(BokehBlur, "Effect::BokehBlur")

BokehBlur::BokehBlur() : VideoEffect(Id::BokehBlur, Id::BokehBlur) {
    tag = "effect_bokeh_blur";
}

}  // namespace Effect
