#include "interface/Transition/Waterbrush.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Waterbrush::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"angle"} & angle & Name{"size"} & size & Name{"rough"} &
        rough & Name{"type"} & type;
}

SERIALIZE_DEFINE(Waterbrush, "Transition::Waterbrush")

Waterbrush::Waterbrush() : Transition::Object(Id::Waterbrush) {}

bool Waterbrush::operator==(const Waterbrush& other) const {
    return Object::operator==(other) &&
           std::tie(angle, size, rough, type) == std::tie(other.angle, other.size, other.rough, other.type);
}

}  // namespace Transition
