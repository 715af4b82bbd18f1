#include "interface/Playback/Object.h"

#include "interface/Composition/Marker.h"
#include "interface/Composition/Range.h"
#include "interface/Media/Audio.h"
#include "interface/Media/Video.h"
#include "interface/Serialize/Walkers.h"

#include <tuple>
#include <type_traits>

namespace Playback {

using Serialize::Name;

template <class Archive>
void Object::InteractionWithArchive(Archive& archive) {
    if constexpr (std::is_same_v<Archive, Serialize::ILogger>) {
        archive & Name{"video"} & video & Name{"audio"} & audio;
        archive & Name{"position"} & position & Name{"boundRange"} & boundRange;
        archive & Name{"state"} & state & Name{"isBusy"} & isBusy & Name{"isWaiting"} & isWaiting;
    }
}

SERIALIZE_DEFINE(Object, "Playback")

bool Object::operator==(const Object& o) const {
    return std::tie(video, audio, position, boundRange, state, isBusy, isWaiting) ==
           std::tie(o.video, o.audio, o.position, o.boundRange, o.state, o.isBusy, o.isWaiting);
}

}  // namespace Playback
