#include "interface/Effect/AutoEnhance.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void AutoEnhance::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Name{"magicEnhance"} & magicEnhance &
        Name{"autoContrast"} & autoContrast & Name{"autoSaturation"} & autoSaturation &
        Name{"autoWhiteBalance"} & autoWhiteBalance;
}

SERIALIZE_DEFINE(AutoEnhance, "Effect::AutoEnhance")

AutoEnhance::AutoEnhance() : VideoEffect(Id::AutoEnhance, Group::GroupVideoEnhance) {
    tag = "effect_auto_enhance";
}

}  // namespace Effect
