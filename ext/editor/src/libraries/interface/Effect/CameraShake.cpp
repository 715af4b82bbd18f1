#include "interface/Effect/CameraShake.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void CameraShake::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & shuft_x & shuft_y & rotate & frequency & persistence;
}

SERIALIZE_DEFINE(CameraShake, "Effect::CameraShake")

CameraShake::CameraShake() : VideoEffect(Id::CameraShake, Id::CameraShake) {
    tag = "effect_camera_shake";
}

}  // namespace Effect
