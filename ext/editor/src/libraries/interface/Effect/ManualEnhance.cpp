#include "interface/Effect/ManualEnhance.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void ManualEnhance::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & gamma & highlights & shadows & brightness & contrast &
        saturation & hue & temperature & tint;
}

SERIALIZE_DEFINE(ManualEnhance, "Effect::ManualEnhance")

ManualEnhance::ManualEnhance() : VideoEffect(Id::ManualEnhance, Group::GroupVideoEnhance) {
    tag = "effect_manual_enhance";
}

}  // namespace Effect
