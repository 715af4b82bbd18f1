#include "interface/Effect/OilPaint.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void OilPaint::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & radius;
}

SERIALIZE_DEFINE(OilPaint, "Effect::OilPaint")

OilPaint::OilPaint() : VideoEffect(Id::OilPaint, Id::OilPaint) {
    tag = "effect_oil_paint";
}

}  // namespace Effect
