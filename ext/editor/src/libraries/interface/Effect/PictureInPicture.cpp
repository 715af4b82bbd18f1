#include "interface/Effect/PictureInPicture.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void PictureInPicture::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Name{"transform"} & transform;
}

SERIALIZE_DEFINE(PictureInPicture, "Effect::PictureInPicture")

PictureInPicture::PictureInPicture() : VideoEffect(Id::PictureInPicture, Group::GroupPip) {
    tag = "effect_picture_in_picture";
    transform.m11 = 0.5;
    transform.m22 = 0.5;
    transform.m31 = 0.25;
    transform.m32 = 0.25;
}

}  // namespace Effect
