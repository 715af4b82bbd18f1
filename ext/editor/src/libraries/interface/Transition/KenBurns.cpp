#include "interface/Transition/KenBurns.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void KenBurns::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"direction"} & direction & Name{"fade"} &
        fade & Name{"zoom"} & zoom;
}

SERIALIZE_DEFINE(KenBurns, "Transition::KenBurns")

KenBurns::KenBurns() : Transition::Object(Id::KenBurns) {}

bool KenBurns::operator==(const KenBurns& other) const {
    return Object::operator==(other) &&
           std::tie(direction, fade, zoom) == std::tie(other.direction, other.fade, other.zoom);
}

}  // namespace Transition
