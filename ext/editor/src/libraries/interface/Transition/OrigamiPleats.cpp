#include "interface/Transition/OrigamiPleats.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void OrigamiPleats::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"direction"} & direction & Name{"num"} & num;
}

SERIALIZE_DEFINE(OrigamiPleats, "Transition::OrigamiPleats")

OrigamiPleats::OrigamiPleats() : Transition::Object(Id::OrigamiPleats) {}

bool OrigamiPleats::operator==(const OrigamiPleats& other) const {
    return Object::operator==(other) && std::tie(direction, num) == std::tie(other.direction, other.num);
}

}  // namespace Transition
