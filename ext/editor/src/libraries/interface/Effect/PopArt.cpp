#include "interface/Effect/PopArt.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void PopArt::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & preset;
}

SERIALIZE_DEFINE(PopArt, "Effect::PopArt")

PopArt::PopArt() : VideoEffect(Id::PopArt, Id::PopArt) {
    tag = "effect_pop_art";
}

}  // namespace Effect
