#include "logic/Timeline/ClipIndex.h"

#include <limits>

namespace Timeline {

namespace {

constexpr long long kEarliest = std::numeric_limits<long long>::min();

}  // namespace

long long clipEnd(const ClipTiming& timing) {
    long long end = 0;
    if (!__builtin_add_overflow(timing.timestamp, timing.duration, &end))
        return end;
    return timing.duration > 0 ? std::numeric_limits<long long>::max() : kEarliest;
}

void ClipIndex::sync(const Object& timeline) {
    using Clips = decltype(Object::clips);
    using Links = decltype(Object::links);
    Clips::forEachDifference(clips_, timeline.clips, [this](const Clip* clip, const ClipTiming* was,
                                                            const ClipTiming* now) {
        if (was) {
            placements_.erase({was->track, was->timestamp, clip});
            spots_.erase({was->track, was->trackLevel, was->timestamp, clip});
            if (was->track == TrackTypes::MainVideo)
                mainEnds_.erase({clipEnd(*was), clip});
        }
        if (now) {
            placements_[{now->track, now->timestamp, clip}];
            spots_[{now->track, now->trackLevel, now->timestamp, clip}];
            if (now->track == TrackTypes::MainVideo)
                mainEnds_[{clipEnd(*now), clip}];
        }
    });
    Links::forEachDifference(links_, timeline.links, [this](const Clip* slave, const Link* was, const Link* now) {
        if (was)
            slaves_.erase({was->master, slave});
        if (now)
            slaves_[{now->master, slave}] = now->offset;
    });
    clips_ = timeline.clips;
    links_ = timeline.links;
}

ClipIndex::Placements::const_iterator ClipIndex::trackBegin(TrackTypes::TrackType track) const {
    return placements_.lower_bound({track, kEarliest, nullptr});
}

ClipIndex::Placements::const_iterator ClipIndex::trackEnd(TrackTypes::TrackType track) const {
    return placements_.lower_bound({static_cast<TrackTypes::TrackType>(track + 1), kEarliest, nullptr});
}

long long ClipIndex::mainEnd() const {
    return mainEnds_.empty() ? 0 : std::prev(mainEnds_.end())->first.first;
}

std::vector<ClipIndex::Slave> ClipIndex::slavesOf(const Clip* master) const {
    std::vector<Slave> slaves;
    for (auto it = slaves_.lower_bound({master, nullptr}); it != slaves_.end() && it->first.first == master; ++it)
        slaves.push_back({it->first.second, it->second});
    return slaves;
}

}  // namespace Timeline
