#include "interface/Effect/TiltShift.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void TiltShift::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & a1 & b1 & c1 & a2 & b2 & c2 & smns & brns;
}

SERIALIZE_DEFINE(TiltShift, "Effect::TiltShift")

TiltShift::TiltShift() : VideoEffect(Id::TiltShift, Id::TiltShift) {
    tag = "effect_tilt_shift";
}

}  // namespace Effect
