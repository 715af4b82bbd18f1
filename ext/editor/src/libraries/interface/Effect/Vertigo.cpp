#include "interface/Effect/Vertigo.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Vertigo::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & scale & speed;
}

SERIALIZE_DEFINE(Vertigo, "Effect::Vertigo")

Vertigo::Vertigo() : VideoEffect(Id::Vertigo, Id::Vertigo) {
    tag = "effect_vertigo";
}

}  // namespace Effect
