#include "logic/Timeline/UpdateLevels.h"

#include "logic/Timeline/ClipLayoutInfo.h"
#include "logic/Timeline/MultiLineLeveler.h"

#include <interface/Timeline/Object.h>

#include <iterator>
#include <limits>
#include <utility>

namespace Timeline::Util {

namespace {

constexpr long long kEarliest = std::numeric_limits<long long>::min();

ClipLayoutInfo layoutOf(const Timeline::Clip* clip, const Timeline::ClipTiming& timing) {
    return {double(timing.timestamp), double(clipEnd(timing)), clip};
}

// Whether the leveler would push `next` off the level of `previous`.
bool overlaps(const Timeline::ClipTiming& previous, const Timeline::ClipTiming& next) {
    return layoutOf(nullptr, previous).to > layoutOf(nullptr, next).from;
}

}  // namespace

bool hasLevels(TrackTypes::TrackType track) {
    return track == TrackTypes::OverlayVideo || track == TrackTypes::SecondAudio || track == TrackTypes::Titles ||
           track == TrackTypes::MainAudio;
}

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

bool levelsStand(const Timeline::Object& timeline, TrackTypes::TrackType track,
                 const decltype(Timeline::Object::clips)* leveled, const ClipIndex& index) {
    using Spot = ClipIndex::Spot;
    const ClipIndex::Spots& spots = index.spots();
    const auto& clips = timeline.clips;
    // Levels 0, 1, 2, ... each holding a clip.
    int expected = 0;
    for (auto it = spots.lower_bound({track, std::numeric_limits<int>::min(), kEarliest, nullptr});
         it != spots.end() && std::get<0>(it->first) == track;
         it = spots.lower_bound({track, expected, kEarliest, nullptr})) {
        if (std::get<1>(it->first) != expected)
            return false;
        ++expected;
    }
    // The neighbours on a level of a clip's place: the clip itself is left out.
    const auto sameLevel = [](const Spot& a, const Spot& b) {
        return std::get<0>(a) == std::get<0>(b) && std::get<1>(a) == std::get<1>(b);
    };
    const auto apart = [&](const Spot& place, const Timeline::Clip* clip) {
        const auto from = spots.lower_bound(place);
        auto after = from;
        if (after != spots.end() && std::get<3>(after->first) == clip)
            ++after;
        const bool hasAfter = after != spots.end() && sameLevel(after->first, place);
        const bool hasBefore = from != spots.begin() && sameLevel(std::prev(from)->first, place);
        const auto before = hasBefore ? std::prev(from) : from;
        const auto timingOf = [&](const auto& entry) -> const ClipTiming& { return clips.at(std::get<3>(entry->first)); };
        const auto at = clips.find(clip);
        const bool present = at != clips.end() && Spot{at->second.track, at->second.trackLevel, at->second.timestamp, clip} == place;
        if (present)
            return !(hasBefore && overlaps(timingOf(before), at->second)) &&
                   !(hasAfter && overlaps(at->second, timingOf(after)));
        return !(hasBefore && hasAfter && overlaps(timingOf(before), timingOf(after)));
    };
    bool stand = true;
    if (!leveled) {
        for (auto it = spots.lower_bound({track, 0, kEarliest, nullptr});
             stand && it != spots.end() && std::get<0>(it->first) == track; ++it)
            stand = apart(it->first, std::get<3>(it->first));
        return stand;
    }
    // Only neighbours that a change brought together can overlap.
    decltype(Timeline::Object::clips)::forEachDifference(
        *leveled, clips, [&](const Timeline::Clip* clip, const ClipTiming* was, const ClipTiming* now) {
            if (stand && was && was->track == track)
                stand = apart({track, was->trackLevel, was->timestamp, clip}, clip);
            if (stand && now && now->track == track)
                stand = apart({track, now->trackLevel, now->timestamp, clip}, clip);
        });
    return stand;
}

}  // namespace Timeline::Util
