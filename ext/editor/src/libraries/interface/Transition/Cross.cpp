#include "interface/Transition/Cross.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Cross::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"cross2"} & cross2;
}

SERIALIZE_DEFINE(Cross, "Transition::Cross")

Cross::Cross() : Transition::Object(Id::Cross) {}

bool Cross::operator==(const Cross& other) const {
    return Object::operator==(other) && std::tie(cross2) == std::tie(other.cross2);
}

}  // namespace Transition
