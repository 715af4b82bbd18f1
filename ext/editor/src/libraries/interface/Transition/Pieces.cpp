#include "interface/Transition/Pieces.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

namespace Transition {

template <class Archive>
void Pieces::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this);
}

SERIALIZE_DEFINE(Pieces, "Transition::Pieces")

Pieces::Pieces() : Transition::Object(Id::Pieces) {}

}  // namespace Transition
