#include "interface/Transition/Puzzle.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

#include <tuple>

namespace Transition {

using Serialize::Name;

template <class Archive>
void Puzzle::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this) & Name{"mode"} & mode;
}

SERIALIZE_DEFINE(Puzzle, "Transition::Puzzle")

Puzzle::Puzzle() : Transition::Object(Id::Puzzle) {}

bool Puzzle::operator==(const Puzzle& other) const {
    return Object::operator==(other) && std::tie(mode) == std::tie(other.mode);
}

}  // namespace Transition
