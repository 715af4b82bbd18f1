#include "interface/Effect/FilmStrip.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

template <class Archive>
void FilmStrip::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & type;
}

SERIALIZE_DEFINE(FilmStrip, "Effect::FilmStrip")

FilmStrip::FilmStrip() : VideoEffect(Id::FilmStrip, Id::FilmStrip) {
    tag = "effect_filmStrip";
}

}  // namespace Effect
