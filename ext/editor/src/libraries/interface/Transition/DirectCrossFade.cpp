#include "interface/Transition/DirectCrossFade.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void DirectCrossFade::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"direction"} & direction & Name{"smoothPart"} & smoothPart;
}

SERIALIZE_DEFINE(DirectCrossFade, "Transition::DirectCrossFade")

DirectCrossFade::DirectCrossFade() : Transition::Object(Id::DirectCrossFade) {}

bool DirectCrossFade::operator==(const DirectCrossFade& other) const {
    return Object::operator==(other) && std::tie(direction, smoothPart) == std::tie(other.direction, other.smoothPart);
}

}  // namespace Transition
