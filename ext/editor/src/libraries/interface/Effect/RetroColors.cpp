#include "interface/Effect/RetroColors.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void RetroColors::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & type;
}

SERIALIZE_DEFINE(RetroColors, "Effect::RetroColors")

RetroColors::RetroColors() : VideoEffect(Id::RetroColors, Id::RetroColors) {
    tag = "effet_retro_colors";
}

}  // namespace Effect
