#include "interface/Effect/SideBySide.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void SideBySide::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & mode;
}

SERIALIZE_DEFINE(SideBySide, "Effect::SideBySide")

SideBySide::SideBySide() : VideoEffect(Id::SideBySide, Group::GroupPip) {
    tag = "effect_side_by_side";
}

}  // namespace Effect
