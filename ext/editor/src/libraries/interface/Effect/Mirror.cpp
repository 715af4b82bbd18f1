#include "interface/Effect/Mirror.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Mirror::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & vertical & horizontal;
}

SERIALIZE_DEFINE(Mirror, "Effect::Mirror")

Mirror::Mirror() : VideoEffect(Id::Mirror, Id::Mirror) {
    tag = "effect_mirror";
}

}  // namespace Effect
