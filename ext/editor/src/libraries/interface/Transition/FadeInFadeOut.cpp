#include "interface/Transition/FadeInFadeOut.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

namespace Transition {

template <class Archive>
void FadeInFadeOut::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this);
}

SERIALIZE_DEFINE(FadeInFadeOut, "Transition::FadeInFadeOut")

FadeInFadeOut::FadeInFadeOut() : Transition::Object(Id::FadeInFadeOut) {}

}  // namespace Transition
