#include "interface/Transition/Cube.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

namespace Transition {

template <class Archive>
void Cube::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this);
}

SERIALIZE_DEFINE(Cube, "Transition::Cube")

Cube::Cube() : Transition::Object(Id::Cube) {}

}  // namespace Transition
