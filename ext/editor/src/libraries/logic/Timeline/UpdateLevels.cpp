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
    const auto& clips = std::as_const(*timeline).clips;
    const auto found = clips.find(clip);
    if (found == clips.end())
        return;
    std::vector<const Timeline::Clip*> track;
    for (const auto& [member, timing] : clips)
        if (timing.track == found->second.track)
            track.push_back(member);
    updateLevels(timeline, clip, track);
}

void updateLevels(Timeline::Object* timeline, const Timeline::Clip* clip,
                  const std::vector<const Timeline::Clip*>& track) {
    using Leveler = MultiLineLeveler<ClipLayoutInfo>;
    // Read through const access: only the clips whose level changes are written.
    const auto& clips = std::as_const(*timeline).clips;
    const auto found = clips.find(clip);
    if (found == clips.end() || !hasLevels(found->second.track))
        return;

    Leveler::Levels levels;
    for (const Timeline::Clip* member : track) {
        const Timeline::ClipTiming& timing = clips.at(member);
        levels[timing.trackLevel].insert(layoutOf(member, timing));
    }
    Leveler::activate(levels, layoutOf(clip, found->second), false);

    for (const auto& [level, line] : levels)
        for (const ClipLayoutInfo& item : line)
            if (clips.at(item.clip).trackLevel != level)
                timeline->clips.at(item.clip).trackLevel = level;
}

}  // namespace Timeline::Util
