#include "interface/Transition/Lens.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Lens::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"mode"} & mode;
}

SERIALIZE_DEFINE(Lens, "Transition::Lens")

Lens::Lens() : Transition::Object(Id::Lens) {}

bool Lens::operator==(const Lens& other) const {
    return Object::operator==(other) && std::tie(mode) == std::tie(other.mode);
}

}  // namespace Transition
