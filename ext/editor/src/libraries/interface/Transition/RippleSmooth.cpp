#include "interface/Transition/RippleSmooth.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void RippleSmooth::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"freq"} & freq & Name{"ampl"} & ampl;
}

SERIALIZE_DEFINE(RippleSmooth, "Transition::RippleSmooth")

RippleSmooth::RippleSmooth() : Transition::Object(Id::RippleSmooth) {}

bool RippleSmooth::operator==(const RippleSmooth& other) const {
    return Object::operator==(other) && std::tie(freq, ampl) == std::tie(other.freq, other.ampl);
}

}  // namespace Transition
