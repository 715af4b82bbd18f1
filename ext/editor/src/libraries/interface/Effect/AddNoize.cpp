#include "interface/Effect/AddNoize.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void AddNoize::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & type & level;
}

SERIALIZE_DEFINE(AddNoize, "Effect::AddNoize")

AddNoize::AddNoize() : VideoEffect(Id::AddNoize, Id::AddNoize) {
    tag = "effect_add_noize";
}

}  // namespace Effect
