#include "interface/Transition/AudioCrossfade.h"

#include "interface/Serialize/Walkers.h"
#include "interface/Transition/Id.h"

namespace Transition {

template <class Archive>
void AudioCrossfade::InteractionWithArchive(Archive& archive) {
    archive & BaseSerializer<Transition::Object>(this);
}

SERIALIZE_DEFINE_OPERATIONS(AudioCrossfade, "Transition::AudioCrossfade")

AudioCrossfade::AudioCrossfade() : Transition::Object(Id::AudioCrossfade) {}

}  // namespace Transition
