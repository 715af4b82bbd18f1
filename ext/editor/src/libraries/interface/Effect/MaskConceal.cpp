#include "interface/Effect/MaskConceal.h"

#include "interface/Effect/FuzzyCompare.h"
#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void MaskConceal::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Name{"frames"} & frames & pixelSize;
}

SERIALIZE_DEFINE(MaskConceal, "Effect::MaskConceal")

MaskConceal::MaskConceal() : VideoEffect(Id::MaskConceal, Id::MaskConceal) {
    tag = "effect_mask_conceal";
}

bool MaskConceal::operator==(const MaskConceal& other) const {
    if (this == &other)
        return true;
    return frames == other.frames && fuzzyEqual(pixelSize, other.pixelSize);
}

}  // namespace Effect
