#include "interface/Effect/GlassMosaic.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void GlassMosaic::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & angle & curve & repeatsh & repeatsv;
}

SERIALIZE_DEFINE(GlassMosaic, "Effect::GlassMosaic")

GlassMosaic::GlassMosaic() : VideoEffect(Id::GlassMosaic, Id::GlassMosaic) {
    tag = "effect_glass_mosaic";
}

}  // namespace Effect
