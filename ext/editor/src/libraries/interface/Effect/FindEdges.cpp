#include "interface/Effect/FindEdges.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void FindEdges::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & blend & sensibility & type;
}

SERIALIZE_DEFINE(FindEdges, "Effect::FindEdges")

FindEdges::FindEdges() : VideoEffect(Id::FindEdges, Id::FindEdges) {
    tag = "effect_find_edges";
}

}  // namespace Effect
