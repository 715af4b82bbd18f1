#include "interface/Effect/Mosaic.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Mosaic::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & type & amountVer & amountHor;
}

SERIALIZE_DEFINE(Mosaic, "Effect::Mosaic")

Mosaic::Mosaic() : VideoEffect(Id::Mosaic, Id::Mosaic) {
    tag = "effect_mosaic";
}

}  // namespace Effect
