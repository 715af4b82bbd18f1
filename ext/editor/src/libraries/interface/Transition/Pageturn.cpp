#include "interface/Transition/Pageturn.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Pageturn::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"dir"} & dir & Name{"type"} & type;
}

SERIALIZE_DEFINE(Pageturn, "Transition::Pageturn")

Pageturn::Pageturn() : Transition::Object(Id::Pageturn) {}

bool Pageturn::operator==(const Pageturn& other) const {
    return Object::operator==(other) && std::tie(dir, type) == std::tie(other.dir, other.type);
}

}  // namespace Transition
