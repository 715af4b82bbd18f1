#include "interface/Transition/Crossfade.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

namespace Transition {

template <class Archive>
void Crossfade::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this);
}

SERIALIZE_DEFINE(Crossfade, "Transition::Crossfade")

Crossfade::Crossfade() : Transition::Object(Id::Crossfade) {}

}  // namespace Transition
