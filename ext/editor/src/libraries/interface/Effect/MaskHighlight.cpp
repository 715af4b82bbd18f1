#include "interface/Effect/MaskHighlight.h"

#include "interface/Effect/FuzzyCompare.h"
#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void MaskHighlight::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Name{"frames"} & frames & method & opacity & smoothness;
}

SERIALIZE_DEFINE(MaskHighlight, "Effect::MaskHighlight")

MaskHighlight::MaskHighlight() : VideoEffect(Id::MaskHighlight, Id::MaskHighlight) {
    tag = "effect_mask_highlight";
}

bool MaskHighlight::operator==(const MaskHighlight& other) const {
    if (this == &other)
        return true;
    return frames == other.frames && method == other.method && fuzzyEqual(opacity, other.opacity) &&
           fuzzyEqual(smoothness, other.smoothness);
}

}  // namespace Effect
