#include "interface/Transition/OrigamiValley.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

namespace Transition {

template <class Archive>
void OrigamiValley::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this);
}

SERIALIZE_DEFINE(OrigamiValley, "Transition::OrigamiValley")

OrigamiValley::OrigamiValley() : Transition::Object(Id::OrigamiValley) {}

}  // namespace Transition
