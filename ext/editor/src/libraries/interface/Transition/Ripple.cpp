#include "interface/Transition/Ripple.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Ripple::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"ampMode"} & ampMode & Name{"amplitude"} &
        amplitude & Name{"period"} & period & Name{"waveCount"} & waveCount & Name{"center"} & center & Name{"mode"} & mode;
}

SERIALIZE_DEFINE(Ripple, "Transition::Ripple")

Ripple::Ripple() : Transition::Object(Id::Ripple) {}

bool Ripple::operator==(const Ripple& other) const {
    return Object::operator==(other) &&
           std::tie(ampMode, amplitude, period, waveCount, center, mode) ==
               std::tie(other.ampMode, other.amplitude, other.period, other.waveCount, other.center, other.mode);
}

}  // namespace Transition
