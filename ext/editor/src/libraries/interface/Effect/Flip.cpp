#include "interface/Effect/Flip.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void Flip::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Name{"vertical"} & vertical &
        Name{"horizontal"} & horizontal;
}

SERIALIZE_DEFINE(Flip, "Effect::Flip")

Flip::Flip() : VideoEffect(Id::Flip, Id::Flip) {
    tag = "effect_flip";
}

}  // namespace Effect
