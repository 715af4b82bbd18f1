#include "interface/Composition/Marker.h"

#include "interface/Serialize/Walkers.h"

namespace Composition {

using Serialize::Name;

template <class Archive>
void Marker::InteractionWithArchive(Archive& archive) {
    archive & Name{"position"} & position & Name{"user"} & user;
}

SERIALIZE_DEFINE(Marker, "Marker")

bool Marker::operator==(const Marker& o) const {
    return position == o.position && user == o.user;
}

}  // namespace Composition
