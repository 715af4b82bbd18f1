#include "interface/Transition/Roll.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Roll::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"size"} & size & Name{"dir"} & dir & Name{"type"} & type;
}

SERIALIZE_DEFINE(Roll, "Transition::Roll")

Roll::Roll() : Transition::Object(Id::Roll) {}

bool Roll::operator==(const Roll& other) const {
    return Object::operator==(other) && std::tie(size, dir, type) == std::tie(other.size, other.dir, other.type);
}

}  // namespace Transition
