#include "interface/Transition/BarnDoor.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void BarnDoor::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"direction"} & direction;
}

SERIALIZE_DEFINE(BarnDoor, "Transition::BarnDoor")

BarnDoor::BarnDoor() : Transition::Object(Id::BarnDoor) {}

bool BarnDoor::operator==(const BarnDoor& other) const {
    return Object::operator==(other) && std::tie(direction) == std::tie(other.direction);
}

}  // namespace Transition
