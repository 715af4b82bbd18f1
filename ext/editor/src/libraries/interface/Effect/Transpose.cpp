#include "interface/Effect/Transpose.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Transpose::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & angle;
}

SERIALIZE_DEFINE(Transpose, "Effect::Transpose")

Transpose::Transpose() : VideoEffect(Id::Transpose, Id::Transpose) {
    tag = "effect_transpose";
}

}  // namespace Effect
