#include "interface/Effect/Sharpen.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Sharpen::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & level;
}

SERIALIZE_DEFINE(Sharpen, "Effect::Sharpen")

Sharpen::Sharpen() : VideoEffect(Id::Sharpen, Id::Sharpen) {
    tag = "effect_sharpen";
}

}  // namespace Effect
