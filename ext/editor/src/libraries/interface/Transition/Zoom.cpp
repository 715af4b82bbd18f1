#include "interface/Transition/Zoom.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Zoom::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"mode"} & mode;
}

SERIALIZE_DEFINE(Zoom, "Transition::Zoom")

Zoom::Zoom() : Transition::Object(Id::Zoom) {}

bool Zoom::operator==(const Zoom& other) const {
    return Object::operator==(other) && std::tie(mode) == std::tie(other.mode);
}

}  // namespace Transition
