#include "interface/Transition/Pinwheel.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Pinwheel::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"num"} & num & Name{"freq"} & freq & Name{"ampl"} &
        ampl & Name{"smooth"} & smooth;
}

SERIALIZE_DEFINE(Pinwheel, "Transition::Pinwheel")

Pinwheel::Pinwheel() : Transition::Object(Id::Pinwheel) {}

bool Pinwheel::operator==(const Pinwheel& other) const {
    return Object::operator==(other) &&
           std::tie(num, freq, ampl, smooth) == std::tie(other.num, other.freq, other.ampl, other.smooth);
}

}  // namespace Transition
