#include "logic/Timeline/UpdateLevels.h"

#include "logic/Timeline/ClipLayoutInfo.h"
#include "logic/Timeline/MultiLineLeveler.h"

#include <interface/Timeline/Object.h>

#include <utility>

namespace Timeline::Util {

namespace {

bool hasLevels(TrackTypes::TrackType track) {
    return track == TrackTypes::OverlayVideo || track == TrackTypes::SecondAudio || track == TrackTypes::Titles ||
           track == TrackTypes::MainAudio;
}

ClipLayoutInfo layoutOf(const Timeline::Clip* clip, const Timeline::ClipTiming& timing) {
    return {double(timing.timestamp), double(timing.timestamp + timing.duration), clip};
}

}  // namespace

void updateLevels(Timeline::Object* timeline, const Timeline::Clip* clip) {
    using Leveler = MultiLineLeveler<ClipLayoutInfo>;
    // Read through const access: only the clips whose level changes are written.
    const auto& clips = std::as_const(*timeline).clips;
    const auto found = clips.find(clip);
    if (found == clips.end() || !hasLevels(found->second.track))
        return;
    const TrackTypes::TrackType track = found->second.track;

    Leveler::Levels levels;
    for (const auto& [member, timing] : clips)
        if (timing.track == track)
            levels[timing.trackLevel].insert(layoutOf(member, timing));
    Leveler::activate(levels, layoutOf(clip, found->second), false);

    for (const auto& [level, line] : levels)
        for (const ClipLayoutInfo& item : line)
            if (clips.at(item.clip).trackLevel != level)
                timeline->clips.at(item.clip).trackLevel = level;
}

}  // namespace Timeline::Util
