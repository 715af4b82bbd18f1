#include "interface/Transition/Wipe.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Wipe::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"direction"} & direction & Name{"smoothWidth"} &
        smoothWidth;
}

SERIALIZE_DEFINE(Wipe, "Transition::Wipe")

Wipe::Wipe() : Transition::Object(Id::Wipe) {}

bool Wipe::operator==(const Wipe& other) const {
    return Object::operator==(other) &&
           std::tie(direction, smoothWidth) == std::tie(other.direction, other.smoothWidth);
}

}  // namespace Transition
