#include "interface/Transition/Flash.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

namespace Transition {

template <class Archive>
void Flash::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this);
}

SERIALIZE_DEFINE(Flash, "Transition::Flash")

Flash::Flash() : Transition::Object(Id::Flash) {}

}  // namespace Transition
