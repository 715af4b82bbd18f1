#include "interface/Transition/SlidingDoor.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void SlidingDoor::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"direction"} & direction;
}

SERIALIZE_DEFINE(SlidingDoor, "Transition::SlidingDoor")

SlidingDoor::SlidingDoor() : Transition::Object(Id::SlidingDoor) {}

bool SlidingDoor::operator==(const SlidingDoor& other) const {
    return Object::operator==(other) && std::tie(direction) == std::tie(other.direction);
}

}  // namespace Transition
