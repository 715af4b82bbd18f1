#include "interface/Transition/Push.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Push::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"mode"} & mode;
}

SERIALIZE_DEFINE(Push, "Transition::Push")

Push::Push() : Transition::Object(Id::Push) {}

bool Push::operator==(const Push& other) const {
    return Object::operator==(other) && std::tie(mode) == std::tie(other.mode);
}

}  // namespace Transition
