#include "interface/Transition/Circle.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Circle::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"direction"} & direction;
}

SERIALIZE_DEFINE(Circle, "Transition::Circle")

Circle::Circle() : Transition::Object(Id::Circle) {}

bool Circle::operator==(const Circle& other) const {
    return Object::operator==(other) && std::tie(direction) == std::tie(other.direction);
}

}  // namespace Transition
