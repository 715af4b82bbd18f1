#include "interface/Effect/RetroArtefacts.h"

#include "interface/Effect/Id.h"
#include "interface/Serialize/Walkers.h"

namespace Effect {

using Serialize::Name;

template <class Archive>
void RetroArtefacts::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<VideoEffect>(this) & Name{"shake"} & shake & Name{"vignetting"} & vignetting &
        grain & scratches & rollerTrack;
}

SERIALIZE_DEFINE(RetroArtefacts, "Effect::RetroArtefacts")

RetroArtefacts::RetroArtefacts() : VideoEffect(Id::RetroArtefacts, Id::RetroArtefacts) {
    tag = "effect_retro_artefacts";
}

}  // namespace Effect
