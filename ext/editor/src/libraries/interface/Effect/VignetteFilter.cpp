#include "interface/Effect/VignetteFilter.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void VignetteFilter::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & preset;
}

SERIALIZE_DEFINE(VignetteFilter, "Effect::VignetteFilter")

VignetteFilter::VignetteFilter() : VideoEffect(Id::VignetteFilter, Id::VignetteFilter) {
    tag = "effect_vignette";
}

}  // namespace Effect
