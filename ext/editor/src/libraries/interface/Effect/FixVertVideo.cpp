#include "interface/Effect/FixVertVideo.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void FixVertVideo::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this);
}

SERIALIZE_DEFINE(FixVertVideo, "Effect::FixVertVideo")

FixVertVideo::FixVertVideo() : VideoEffect(Id::FixVertVideo, Id::FixVertVideo) {
    tag = "effect_fixVerticalVideo";
}

}  // namespace Effect
