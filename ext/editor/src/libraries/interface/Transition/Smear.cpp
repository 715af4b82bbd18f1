#include "interface/Transition/Smear.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Smear::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"direction"} & direction;
}

SERIALIZE_DEFINE(Smear, "Transition::Smear")

Smear::Smear() : Transition::Object(Id::Smear) {}

bool Smear::operator==(const Smear& other) const {
    return Object::operator==(other) && std::tie(direction) == std::tie(other.direction);
}

}  // namespace Transition
