#include "interface/Effect/Cutaway.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void Cutaway::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this);
}

SERIALIZE_DEFINE(Cutaway, "Effect::Cutaway")

Cutaway::Cutaway() : VideoEffect(Id::Cutaway, Group::GroupPip) {
    tag = "effet_cutaway";
}

}  // namespace Effect
