#include "interface/Transition/Shatter.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Shatter::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"size"} & size & Name{"dir"} & dir;
}

SERIALIZE_DEFINE(Shatter, "Transition::Shatter")

Shatter::Shatter() : Transition::Object(Id::Shatter) {}

bool Shatter::operator==(const Shatter& other) const {
    return Object::operator==(other) && std::tie(size, dir) == std::tie(other.size, other.dir);
}

}  // namespace Transition
