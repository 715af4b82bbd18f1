#include "interface/Transition/Radial.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Radial::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"direction"} & direction;
}

SERIALIZE_DEFINE(Radial, "Transition::Radial")

Radial::Radial() : Transition::Object(Id::Radial) {}

bool Radial::operator==(const Radial& other) const {
    return Object::operator==(other) && std::tie(direction) == std::tie(other.direction);
}

}  // namespace Transition
