#include "interface/Transition/Spiral.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Spiral::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"mode"} & mode;
}

SERIALIZE_DEFINE(Spiral, "Transition::Spiral")

Spiral::Spiral() : Transition::Object(Id::Spiral) {}

bool Spiral::operator==(const Spiral& other) const {
    return Object::operator==(other) && std::tie(mode) == std::tie(other.mode);
}

}  // namespace Transition
