#include "logic/Timeline/RangeDesc.h"

#include <interface/Timeline/Object.h>

namespace Timeline {

int compositionLevelOf(const Object& timeline, const Clip* clip, int track) {
    if (track == TrackTypes::LinkedAudio) {
        const auto link = timeline.links.find(clip);
        if (link != timeline.links.end()) {
            const auto master = timeline.clips.find(link->second.master);
            if (master != timeline.clips.end() && master->second.track == TrackTypes::OverlayVideo)
                return TrackTypes::SecondAudio;
        }
    }
    return track;
}

RangeDesc placementOf(const Object& timeline, const Clip* clip, const ClipTiming& timing) {
    return {timing.timestamp, timing.timestamp + timing.duration, compositionLevelOf(timeline, clip, timing.track),
            timing.trackLevel};
}

}  // namespace Timeline
