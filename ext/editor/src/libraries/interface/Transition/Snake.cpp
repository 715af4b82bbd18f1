#include "interface/Transition/Snake.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Snake::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"thickness"} & thickness & Name{"smoothness"} & smoothness;
}

SERIALIZE_DEFINE(Snake, "Transition::Snake")

Snake::Snake() : Transition::Object(Id::Snake) {}

bool Snake::operator==(const Snake& other) const {
    return Object::operator==(other) && std::tie(thickness, smoothness) == std::tie(other.thickness, other.smoothness);
}

}  // namespace Transition
