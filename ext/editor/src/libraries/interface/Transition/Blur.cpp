#include "interface/Transition/Blur.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Blur::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"blurType"} & blurType;
}

SERIALIZE_DEFINE(Blur, "Transition::Blur")

Blur::Blur() : Transition::Object(Id::Blur) {}

bool Blur::operator==(const Blur& other) const {
    return Object::operator==(other) && std::tie(blurType) == std::tie(other.blurType);
}

}  // namespace Transition
