#include "interface/Effect/MotionBlur.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void MotionBlur::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & scale;
}

SERIALIZE_DEFINE(MotionBlur, "Effect::MotionBlur")

MotionBlur::MotionBlur() : VideoEffect(Id::MotionBlur, Id::MotionBlur) {
    tag = "effect_motionBlur";
}

}  // namespace Effect
