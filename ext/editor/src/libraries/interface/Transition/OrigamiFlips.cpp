#include "interface/Transition/OrigamiFlips.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void OrigamiFlips::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"num"} & num & Name{"direction"} & direction;
}

SERIALIZE_DEFINE(OrigamiFlips, "Transition::OrigamiFlips")

OrigamiFlips::OrigamiFlips() : Transition::Object(Id::OrigamiFlips) {}

bool OrigamiFlips::operator==(const OrigamiFlips& other) const {
    return Object::operator==(other) && std::tie(num, direction) == std::tie(other.num, other.direction);
}

}  // namespace Transition
