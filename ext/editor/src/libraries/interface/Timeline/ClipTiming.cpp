#include "interface/Timeline/ClipTiming.h"

#include "interface/Serialize/Walkers.h"

#include <tuple>

namespace Timeline {

using Serialize::Name;

template <class Archive>
void ClipTiming::InteractionWithArchive(Archive& archive) {
    archive & Name{"track"} & track & Name{"trackLevel"} & trackLevel & Name{"timestamp"} & timestamp;
    archive & Name{"sourceDuration"} & sourceDuration & Name{"sourcePosition"} & sourcePosition;
    archive & Name{"duration"} & duration & Name{"transitionHalf"} & transitionHalf;
    archive & Name{"fadeInDuraion"} & fadeInDuraion & Name{"fadeOutDuraion"} & fadeOutDuraion;
    archive & Name{"reversed"} & reversed;
}

SERIALIZE_DEFINE(ClipTiming, "Timeline::ClipTiming")

bool ClipTiming::operator==(const ClipTiming& o) const {
    return std::tie(track, trackLevel, timestamp, sourceDuration, sourcePosition, duration, transitionHalf,
                    fadeInDuraion, fadeOutDuraion, reversed) ==
           std::tie(o.track, o.trackLevel, o.timestamp, o.sourceDuration, o.sourcePosition, o.duration,
                    o.transitionHalf, o.fadeInDuraion, o.fadeOutDuraion, o.reversed);
}

}  // namespace Timeline
