#include "interface/Transition/Twist.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Twist::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"type"} & type;
}

SERIALIZE_DEFINE(Twist, "Transition::Twist")

Twist::Twist() : Transition::Object(Id::Twist) {}

bool Twist::operator==(const Twist& other) const {
    return Object::operator==(other) && std::tie(type) == std::tie(other.type);
}

}  // namespace Transition
