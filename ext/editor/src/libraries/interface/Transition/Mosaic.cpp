#include "interface/Transition/Mosaic.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

namespace Transition {

template <class Archive>
void Mosaic::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this);
}

SERIALIZE_DEFINE(Mosaic, "Transition::Mosaic")

Mosaic::Mosaic() : Transition::Object(Id::Mosaic) {}

}  // namespace Transition
