#include "interface/Transition/Pixels.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Pixels::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"type"} & type;
}

SERIALIZE_DEFINE(Pixels, "Transition::Pixels")

Pixels::Pixels() : Transition::Object(Id::Pixels) {}

bool Pixels::operator==(const Pixels& other) const {
    return Object::operator==(other) && std::tie(type) == std::tie(other.type);
}

}  // namespace Transition
