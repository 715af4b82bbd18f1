#include "interface/Transition/Disintegrate.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Disintegrate::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"size"} & size;
}

SERIALIZE_DEFINE(Disintegrate, "Transition::Disintegrate")

Disintegrate::Disintegrate() : Transition::Object(Id::Disintegrate) {}

bool Disintegrate::operator==(const Disintegrate& other) const {
    return Object::operator==(other) && std::tie(size) == std::tie(other.size);
}

}  // namespace Transition
